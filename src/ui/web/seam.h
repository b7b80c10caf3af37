// The C++ half of the seam between the core and the page: a command run
// with the page's two dialogs and the user's decimal separator, which
// cross into C++ in seam.cpp and nowhere else (seam.js holds the page's
// half of the conversions).
//
// A command cannot wait for the user here: the page's script must return
// to the browser for a dialog to show. So a command runs from its start
// with the answers the page has so far, each dialog it shows taking the
// next of them, and the first dialog that has none yet stops it. The page
// then shows that dialog and, once it is answered or dismissed, runs the
// command again with one answer more. Every command keeps the rule of
// runtime/dialogs.h (its dialogs depend on its answers and the separator
// alone, and it catches nothing but StepFailure), and the separator stays
// the same for all of its runs, so each run takes the same way as the one
// before it up to where that one stopped.
#pragma once

#include <string_view>

#include "runtime/dialogs.h"

namespace termwise::web {

// What the page runs when one of its buttons is activated (the page's
// termwise_run, in seam.cpp, calls it): the command of the window table's
// row `row`, with the page's dialogs and decimal separator, as far as the
// page's answers take it. The program defines it (main.cpp). A command
// handles its own failures (StepFailure); anything else it throws, such
// as an allocation that failed, ends it, as quietly as any failure, and
// the page is idle and usable again.
void runCommand(Dialogs& dialogs, std::u16string_view decimalSeparator, int row);

}  // namespace termwise::web
