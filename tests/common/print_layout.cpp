// Prints the window's table (src/ui/layout.h) as JSON, for the checks in
// Python that compare what a front end draws, or a document lists, with
// it: the client area's size and each button's name, caption, description
// and prompts (ASCII, as every fixed text is) and its place, in twips.
#include <cstdio>
#include <iterator>
#include <string>

#include "layout.h"

namespace {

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
  namespace layout = termwise::layout;
  std::string json = "{\n  \"client\": [" + std::to_string(layout::kClientWidth) + ", " +
                     std::to_string(layout::kClientHeight) + "],\n  \"buttons\": [";
  for (std::size_t i = 0; i < std::size(layout::kButtons); ++i) {
    const layout::Button& button = layout::kButtons[i];
    const layout::TwipRect& r = button.place;
    std::string prompts;
    for (const std::u16string_view prompt : button.prompts) {
      prompts += (prompts.empty() ? "" : ", ") + quoted(prompt);
    }
    json += std::string(i ? ",\n" : "\n") + "    {\"name\": \"" + button.name +
            "\", \"caption\": " + quoted(button.caption) + ", \"description\": " +
            quoted(button.description) + ", \"prompts\": [" + prompts + "], \"place\": [" +
            std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
            std::to_string(r.width) + ", " + std::to_string(r.height) + "]}";
  }
  json += "\n  ]\n}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
