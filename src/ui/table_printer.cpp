// Prints a file that follows from the window's table (table_files.h), at
// build time, so that no caption, description, place or prompt is typed a
// second time. Built for the machine that builds, in every tree
// (cmake/TablePrinter.cmake).
//   table_printer man|metainfo|debian|text        a user document's list
//   table_printer index.html|layout.css|manifest.webmanifest   the page's
//   table_printer layout.json                     the table, for the checks
#include <cstdio>

#include "table_files.h"

int main(int argc, char* argv[]) {
  namespace layout = termwise::layout;
  const auto file = termwise::tableFile(argc == 2 ? argv[1] : "", layout::kCaption, layout::kButtons);
  if (!file) {
    std::fputs("usage: table_printer man|metainfo|debian|text|index.html|layout.css|"
               "manifest.webmanifest|layout.json\n", stderr);
    return 2;
  }
  std::fputs(file->c_str(), stdout);
  return 0;
}
