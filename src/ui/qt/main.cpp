#include <QApplication>

#include "frmmain.h"

int main(int, char* argv[]) {
  // The program takes no options: the toolkit sees only the program's name.
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  QApplication app(toolkitArgc, toolkitArgv);
  // The desktop entry's name, which is also the Wayland app id: the dock
  // and the task switcher show the entry's icon and group the window with
  // its launcher. On X11 the entry's StartupWMClass does the same.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.termwise.Termwise"));
  FrmMain frmMain;
  frmMain.show();
  return app.exec();
}
