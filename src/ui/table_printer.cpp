// Prints a file that follows from the window's table (table_files.h), at
// build time, so that no caption, description, place or prompt is typed a
// second time. Built for the machine that builds, in every tree
// (cmake/TablePrinter.cmake).
//   table_printer man|metainfo|debian|text        a user document's list
//   table_printer index.html TEMPLATE              the page, from its template
//   table_printer layout.css|manifest.webmanifest  the page's other files
//   table_printer layout.json                      the table, for the checks
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "table_files.h"

// The whole of a file, or nothing for one that cannot be read.
std::string contents(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  return read.str();
}

int main(int argc, char* argv[]) {
  namespace layout = termwise::layout;
  const std::string pageTemplate = argc == 3 ? contents(argv[2]) : std::string();
  const auto file = termwise::tableFile(argc >= 2 && argc <= 3 ? argv[1] : "", layout::kCaption,
                                        layout::kButtons, pageTemplate);
  if (!file) {
    std::fputs("usage: table_printer man|metainfo|debian|text|layout.css|manifest.webmanifest|"
               "layout.json\n       table_printer index.html TEMPLATE\n", stderr);
    return 2;
  }
  std::fputs(file->c_str(), stdout);
  return 0;
}
