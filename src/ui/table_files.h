// Every file that follows from the window's table, in one place: the user
// documents' lists (docs/lists.h), the page's files (web/page_files.h) and
// the table as JSON for the tests' checks in Python and shell, each made
// from the caption and rows it is given. table_printer.cpp prints them
// from the window's own table at build time, in every tree.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "docs/lists.h"
#include "docs/markup.h"
#include "layout.h"
#include "web/page_files.h"

namespace termwise {

// The client area's size and each button's name, caption, description,
// prompts and place (in twips), as JSON.
inline std::string layoutJson(std::span<const layout::Button> rows) {
  auto quoted = [](std::u16string_view text) { return docs::json(docs::ascii(text)); };
  std::string json = "{\n  \"client\": [" + std::to_string(layout::kClientWidth) + ", " +
                     std::to_string(layout::kClientHeight) + "],\n  \"buttons\": [";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const layout::Button& button = rows[i];
    const layout::TwipRect& r = button.place;
    std::string prompts;
    for (const std::u16string_view prompt : button.prompts) {
      prompts += (prompts.empty() ? "" : ", ") + quoted(prompt);
    }
    json += std::string(i ? ",\n" : "\n") + "    {\"name\": " + docs::json(button.name) +
            ", \"caption\": " + quoted(button.caption) + ", \"description\": " +
            quoted(button.description) + ", \"prompts\": [" + prompts + "], \"place\": [" +
            std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
            std::to_string(r.width) + ", " + std::to_string(r.height) + "]}";
  }
  return json + "\n  ]\n}\n";
}

// The file of that name: man, metainfo, debian or text (the documents'
// lists), index.html (from the page's template, `pageTemplate`),
// layout.css or manifest.webmanifest (the page's), or layout.json; nothing
// for another name, or for a template that is not the page's.
inline std::optional<std::string> tableFile(std::string_view name, std::u16string_view caption,
                                            std::span<const layout::Button> rows,
                                            std::string_view pageTemplate = {}) {
  if (auto list = docs::listIn(name, rows)) return list;
  if (name == "index.html") {
    std::string page = web::page(pageTemplate, caption, rows);
    if (page.empty()) return std::nullopt;
    return page;
  }
  if (name == "layout.css") return web::places(rows);
  if (name == "manifest.webmanifest") return web::manifest(caption);
  if (name == "layout.json") return layoutJson(rows);
  return std::nullopt;
}

}  // namespace termwise
