// The window's commands as a user document lists them: each button's
// caption, what it works out (its description) and, for the manual page,
// what it asks. Each list is made from the rows it is given, the window's
// table at build time (table_printer.cpp), so that no document lists a
// command of its own accord.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "docs/markup.h"
#include "layout.h"

namespace termwise::docs {

// The manual page's list (roff).
inline std::string manList(std::span<const layout::Button> rows) {
  std::string out;
  for (const layout::Button& button : rows) {
    out += ".TP\n.B " + roff(ascii(button.caption)) + "\n" + roff(ascii(button.description)) +
           ".\nIt asks";
    const std::size_t count = button.prompts.size();
    if (count > 1) out += ", one after another,";
    for (std::size_t i = 0; i < count; ++i) {
      out += std::string(i == 0 ? "\n" : i + 1 < count ? ",\n" : "\nand\n") + "\\(lq" +
             roff(ascii(button.prompts[i])) + "\\(rq";
    }
    out += ".\n";
  }
  return out;
}

// The AppStream metadata's list items (XML).
inline std::string metainfoList(std::span<const layout::Button> rows) {
  std::string out;
  for (const layout::Button& button : rows) {
    out += "      <li>" + markup(ascii(button.caption)) + ": " + markup(phrase(button.description)) +
           "</li>\n";
  }
  return out;
}

// The Debian description's list (control-file lines).
inline std::string debianList(std::span<const layout::Button> rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const layout::Button& button = rows[i];
    out += wrapped(" - " + ascii(button.caption) + ":",
                   phrase(button.description) + (i + 1 < rows.size() ? ";" : "."), 4);
  }
  return out;
}

// A plain-text list, as the Windows README has it: the captions in a
// column, the descriptions beside them.
inline std::string textList(std::span<const layout::Button> rows) {
  std::size_t width = 0;
  for (const layout::Button& button : rows) width = std::max(width, button.caption.size());
  std::string out;
  for (const layout::Button& button : rows) {
    const std::string caption = ascii(button.caption);
    out += wrapped("  " + caption + std::string(width - caption.size() + 2, ' '),
                   phrase(button.description), width + 4);
  }
  return out;
}

// The list in the form named: man, metainfo, debian or text; nothing for
// another name.
inline std::optional<std::string> listIn(std::string_view format,
                                         std::span<const layout::Button> rows) {
  if (format == "man") return manList(rows);
  if (format == "metainfo") return metainfoList(rows);
  if (format == "debian") return debianList(rows);
  if (format == "text") return textList(rows);
  return std::nullopt;
}

}  // namespace termwise::docs
