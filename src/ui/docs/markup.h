// The window's table's texts as the files made from it at build time hold
// them: the user documents (lists.h) and the web page (web/page_files.h).
// Each escape here is for one reader; tests/core/markup_test.cpp holds
// them to a table of awkward texts.
#pragma once

#include <cctype>
#include <cstddef>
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

// A JSON string of printable ASCII.
inline std::string json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Roff text: a hyphen-minus as the minus sign it stands for, a backslash
// as one, a double quote as a character (a request's arguments, as the
// caption after .B, would take it for their quoting), and nothing that
// roff would read as a request.
inline std::string roff(std::string_view text) {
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
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// The description as a phrase that follows a caption: its first letter in
// lower case.
inline std::string phrase(std::u16string_view description) {
  std::string out = ascii(description);
  // The program never sets a locale, so this is the C locale's: ASCII.
  if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

// The plain-text documents' width: no line is longer.
inline constexpr std::size_t kColumns = 78;

// `text` after `first`, wrapped within kColumns columns, the lines after
// the first indented by `indent` blanks; a word longer than a line has a
// line of its own.
inline std::string wrapped(const std::string& first, const std::string& text, std::size_t indent) {
  std::string out = first;
  std::size_t column = first.size();
  bool lineStart = first.empty() || first.back() == ' ';
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!lineStart && column + 1 + word.size() > kColumns) {
      out += '\n';
      out.append(indent, ' ');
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

}  // namespace termwise::docs
