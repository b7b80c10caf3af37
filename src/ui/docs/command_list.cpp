// Prints the window's commands as a user document lists them (lists.h),
// from the window's table, at build time:
//   command_list man       the manual page's list (roff)
//   command_list metainfo  the AppStream metadata's list items (XML)
//   command_list debian    the Debian description's list (control-file lines)
//   command_list text      a plain-text list, as the Windows README has it
#include <cstdio>
#include <string>
#include <string_view>

#include "docs/lists.h"

int main(int argc, char* argv[]) {
  namespace docs = termwise::docs;
  const std::string_view format = argc == 2 ? argv[1] : "";
  const auto& rows = termwise::layout::kButtons;
  std::string out;
  if (format == "man") {
    out = docs::manList(rows);
  } else if (format == "metainfo") {
    out = docs::metainfoList(rows);
  } else if (format == "debian") {
    out = docs::debianList(rows);
  } else if (format == "text") {
    out = docs::textList(rows);
  } else {
    std::fputs("usage: command_list man|metainfo|debian|text\n", stderr);
    return 2;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}
