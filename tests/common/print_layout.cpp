// Prints the window's table (src/ui/layout.h) as JSON, for the checks in
// Python that compare what a front end draws with it: the client area's
// size and each button's name and place, in twips.
#include <cstdio>
#include <iterator>
#include <string>

#include "layout.h"

int main() {
  namespace layout = termwise::layout;
  std::string json = "{\n  \"client\": [" + std::to_string(layout::kClientWidth) + ", " +
                     std::to_string(layout::kClientHeight) + "],\n  \"buttons\": [";
  for (std::size_t i = 0; i < std::size(layout::kButtons); ++i) {
    const layout::Button& button = layout::kButtons[i];
    const layout::TwipRect& r = button.place;
    json += std::string(i ? ",\n" : "\n") + "    {\"name\": \"" + button.name + "\", \"place\": [" +
            std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
            std::to_string(r.width) + ", " + std::to_string(r.height) + "]}";
  }
  json += "\n  ]\n}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
