// Writes the files of the page that follow from the window's table
// (page_files.h), at build time, each to the standard output:
//   page_maker index.html            the page: the window's buttons and the two dialogs
//   page_maker layout.css            each button's place, from its twips
//   page_maker manifest.webmanifest  the web app's name, start and icons
// Run under node by the build.
#include <cstdio>
#include <string>
#include <string_view>

#include "page_files.h"

int main(int argc, char* argv[]) {
  namespace web = termwise::web;
  const auto& rows = termwise::layout::kButtons;
  const std::string_view file = argc == 2 ? argv[1] : "";
  std::string out;
  if (file == "index.html") {
    out = web::page(termwise::layout::kCaption, rows);
  } else if (file == "layout.css") {
    out = web::places(rows);
  } else if (file == "manifest.webmanifest") {
    out = web::manifest(termwise::layout::kCaption);
  } else {
    std::fputs("usage: page_maker index.html|layout.css|manifest.webmanifest\n", stderr);
    return 2;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}
