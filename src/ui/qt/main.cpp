#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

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
  int status = 0;
  {
    FrmMain frmMain;
    frmMain.show();
    status = app.exec();
  }
  // The window is gone, and the program keeps nothing that needs putting
  // away. On Wayland it ends here, short of Qt's disconnection from the
  // compositor, which can hang for ever: when the application's destructor
  // stops Qt's event thread just after the main thread has prepared a read
  // for it, the read stays prepared, the frame queue's thread then waits
  // for it in wl_display_read_events, and the destructor waits for that
  // thread. Handlers registered with at_quick_exit still run.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    std::quick_exit(status);
  }
  return status;
}
