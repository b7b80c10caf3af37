// A main() with a fault that qt.tst_main must catch, for the check that it
// does: the window is made after the application object but outlives it,
// as when it is declared first.
#include <QApplication>

#include <memory>

#include "frmmain.h"

int termwiseMain(int argc, char* argv[]) {
  std::unique_ptr<FrmMain> frmMain;  // declared first, so destroyed last
  QApplication app(argc, argv);
  frmMain = std::make_unique<FrmMain>();
  frmMain->show();
  return app.exec();
}
