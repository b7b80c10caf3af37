// Prints the expected texts (expected.h) as JSON, for the checks that are
// written in Python and shell: the window's caption, the title of the
// dialogs, the icon's spoken name, each button with its caption,
// description and prompts, and the fixed messages.
#include <cstdio>
#include <string>

#include "expected.h"

namespace {

// JSON string of ASCII text (every fixed text of the program is ASCII).
std::string quoted(std::u16string_view text) {
  std::string out = "\"";
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\') out += '\\';
    out += static_cast<char>(c);
  }
  return out + "\"";
}

}  // namespace

int main() {
  namespace ex = termwise::expected;
  std::string json = "{\n";
  json += "  \"window_caption\": " + quoted(ex::kWindowCaption) + ",\n";
  json += "  \"title\": " + quoted(ex::kTitle) + ",\n";
  json += "  \"information_icon\": " + quoted(ex::kInformationIcon) + ",\n";
  json += "  \"not_arithmetic\": " + quoted(ex::kNotArithmetic) + ",\n";
  json += "  \"out_of_range\": " + quoted(ex::kOutOfRange) + ",\n";
  json += "  \"equal_items\": " + quoted(ex::kEqualItems) + ",\n";
  json += "  \"buttons\": [\n";
  for (std::size_t i = 0; i < ex::kButtonCount; ++i) {
    const ex::Button& button = ex::kButtons[i];
    json += std::string("    {\"name\": \"") + button.name + "\", \"caption\": " +
            quoted(button.caption) + ", \"description\": " + quoted(button.description) +
            ", \"prompts\": [" + quoted(button.prompts[0]) + ", " + quoted(button.prompts[1]) +
            ", " + quoted(button.prompts[2]) + "]}" + (i + 1 < ex::kButtonCount ? ",\n" : "\n");
  }
  json += "  ]\n}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
