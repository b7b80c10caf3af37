#include <QApplication>

#include "frmmain.h"

int main(int, char* argv[]) {
  // The program takes no options: the toolkit sees only the program's name.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  QApplication app(toolkitArgc, toolkitArgv);
  FrmMain frmMain;
  frmMain.show();
  return app.exec();
}
