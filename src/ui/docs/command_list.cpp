// Prints the window's commands as a user document lists them (lists.h),
// from the window's table, at build time:
//   command_list man       the manual page's list (roff)
//   command_list metainfo  the AppStream metadata's list items (XML)
//   command_list debian    the Debian description's list (control-file lines)
//   command_list text      a plain-text list, as the Windows README has it
#include <cstdio>

#include "docs/lists.h"

int main(int argc, char* argv[]) {
  const auto list = termwise::docs::listIn(argc == 2 ? argv[1] : "", termwise::layout::kButtons);
  if (!list) {
    std::fputs("usage: command_list man|metainfo|debian|text\n", stderr);
    return 2;
  }
  std::fputs(list->c_str(), stdout);
  return 0;
}
