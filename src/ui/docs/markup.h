// The window's table's texts as the files made from it at build time hold
// them: the user documents (command_list) and the web page (page_maker).
#pragma once

#include <string>
#include <string_view>

namespace termwise::docs {

// The table's texts are printable ASCII, as every fixed text of the
// program is (the table checks it as it compiles), so each UTF-16 unit is
// one character.
inline std::string ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Text for XML and HTML, in content and in attributes alike.
inline std::string markup(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace termwise::docs
