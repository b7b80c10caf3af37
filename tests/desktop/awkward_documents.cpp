// The files that follow from the window's table, made by the program's own
// printers (table_files.h) from the table with the texts given in the place
// of its own, for check-awkward-table:
//   awkward_documents FORMAT CAPTION PROMPT [BUTTON_CAPTION DESCRIPTION]...
// FORMAT is any that table_printer takes; CAPTION stands for the
// window's caption, PROMPT for the first item's prompt wherever a row asks
// it, and each pair for a row's caption and description, from the first
// row on. The texts are ASCII, as the table's must be. The page is made
// from the page's own template (TERMWISE_PAGE_TEMPLATE, as built).
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "table_files.h"

namespace {

namespace layout = termwise::layout;

std::u16string wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4 || (argc - 4) % 2 != 0 || static_cast<std::size_t>(argc - 4) / 2 > std::size(layout::kButtons)) {
    std::fputs("usage: awkward_documents FORMAT CAPTION PROMPT [BUTTON_CAPTION DESCRIPTION]...\n",
               stderr);
    return 2;
  }
  const std::string_view format = argv[1];
  std::deque<std::u16string> texts;  // where each view below points
  const std::u16string_view caption = texts.emplace_back(wide(argv[2]));
  const std::u16string_view prompt = texts.emplace_back(wide(argv[3]));
  std::vector<layout::Button> rows(std::begin(layout::kButtons), std::end(layout::kButtons));
  std::deque<std::vector<std::u16string_view>> prompts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto& asked = prompts.emplace_back(rows[i].prompts.begin(), rows[i].prompts.end());
    for (auto& p : asked) {
      if (p == layout::kFirstItem) p = prompt;
    }
    rows[i].prompts = asked;
    if (4 + 2 * i + 1 < static_cast<std::size_t>(argc)) {
      rows[i].caption = texts.emplace_back(wide(argv[4 + 2 * i]));
      rows[i].description = texts.emplace_back(wide(argv[5 + 2 * i]));
    }
  }
  std::ifstream in(TERMWISE_PAGE_TEMPLATE, std::ios::binary);
  std::ostringstream pageTemplate;
  pageTemplate << in.rdbuf();
  const auto file = termwise::tableFile(format, caption, rows, pageTemplate.str());
  if (!file) {
    std::fprintf(stderr, "awkward_documents: no file %s\n", argv[1]);
    return 2;
  }
  std::fputs(file->c_str(), stdout);
  return 0;
}
