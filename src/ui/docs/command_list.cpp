// Prints the window's commands as a user document lists them, made from
// the window's table at build time so that no document lists a command of
// its own accord: each button's caption, what it works out (its
// description) and, for the manual page, what it asks.
//   command_list man       the manual page's list (roff)
//   command_list metainfo  the AppStream metadata's list items (XML)
//   command_list debian    the Debian description's list (control-file lines)
//   command_list text      a plain-text list, as the Windows README has it
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "docs/markup.h"
#include "layout.h"

namespace {

namespace layout = termwise::layout;
using termwise::docs::ascii;
using termwise::docs::markup;

// Roff text: a hyphen-minus as the minus sign it stands for, a double
// quote as a character (a request's arguments, as the caption after .B,
// would take it for their quoting), and nothing that roff would read as a
// request.
std::string roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else if (c == '"') {
      out += "\\(dq";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// The description as a phrase that follows a caption: its first letter in
// lower case.
std::string phrase(std::u16string_view description) {
  std::string out = ascii(description);
  // The program never sets a locale, so this is the C locale's: ASCII.
  if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

// `text` after `first`, wrapped within 78 columns, the lines after the
// first indented by `indent` blanks.
std::string wrapped(const std::string& first, const std::string& text, std::size_t indent) {
  std::string out = first;
  std::size_t column = first.size();
  bool lineStart = first.empty() || first.back() == ' ';
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!lineStart && column + 1 + word.size() > 78) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineStart = false;
    at = end + 1;
  }
  return out + "\n";
}

std::string man() {
  std::string out;
  for (const layout::Button& button : layout::kButtons) {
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

std::string metainfo() {
  std::string out;
  for (const layout::Button& button : layout::kButtons) {
    out += "      <li>" + markup(ascii(button.caption)) + ": " + markup(phrase(button.description)) +
           "</li>\n";
  }
  return out;
}

std::string debian() {
  std::string out;
  for (std::size_t i = 0; i < std::size(layout::kButtons); ++i) {
    const layout::Button& button = layout::kButtons[i];
    out += wrapped(" - " + ascii(button.caption) + ":",
                   phrase(button.description) + (i + 1 < std::size(layout::kButtons) ? ";" : "."), 4);
  }
  return out;
}

std::string text() {
  std::size_t width = 0;
  for (const layout::Button& button : layout::kButtons) {
    width = std::max(width, button.caption.size());
  }
  std::string out;
  for (const layout::Button& button : layout::kButtons) {
    const std::string caption = ascii(button.caption);
    out += wrapped("  " + caption + std::string(width - caption.size() + 2, ' '),
                   phrase(button.description), width + 4);
  }
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view format = argc == 2 ? argv[1] : "";
  std::string out;
  if (format == "man") {
    out = man();
  } else if (format == "metainfo") {
    out = metainfo();
  } else if (format == "debian") {
    out = debian();
  } else if (format == "text") {
    out = text();
  } else {
    std::fputs("usage: command_list man|metainfo|debian|text\n", stderr);
    return 2;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}
