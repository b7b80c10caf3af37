// The program the page runs: the commands of the window's table, each run
// when the page asks, with the page's two dialogs (seam.h).
#include <iterator>

#include "layout.h"
#include "seam.h"

void termwise::web::runCommand(Dialogs& dialogs, std::u16string_view decimalSeparator, int row) {
  using layout::kButtons;
  if (row < 0 || row >= static_cast<int>(std::size(kButtons))) return;
  kButtons[row].run(dialogs, decimalSeparator);
}
