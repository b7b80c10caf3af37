// The program's main() from start to end: it shows frmMain, and when the
// window is closed it returns 0, with the window destroyed before the
// application object. A window that main() leaked would outlive the
// application, where Qt's own bookkeeping keeps it reachable and so hides
// it from a leak checker. On Wayland main() ends the program itself once
// the window is gone, without destroying the application object (main.cpp
// says why): the run reports as it ends, and the program's status is the
// one main() gave, which whoever runs it there reads (check-wayland).
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "frmmain.h"

int termwiseMain(int argc, char* argv[]);  // the program's main.cpp

namespace {

// What the run went through, in order.
struct Run {
  bool windowShown = false;
  bool windowDestroyed = false;
  bool windowGoneBeforeTheApplication = false;
};
Run run;

void atApplicationEnd() { run.windowGoneBeforeTheApplication = run.windowDestroyed; }

int report(bool ok, const char* what) {
  std::printf("%s %s\n", ok ? "ok:  " : "FAIL:", what);
  return ok ? 0 : 1;
}

// The run as main() ends the program on Wayland: the application object
// is never destroyed, so the window cannot outlive it. A failure ends the
// program with 1; else it ends with main()'s status.
void atProgramsOwnEnd() {
  std::printf("main() ended the program itself, short of the toolkit's teardown\n");
  int failures = report(run.windowShown, "main() shows frmMain");
  failures += report(run.windowDestroyed, "the window is destroyed");
  std::printf("%d passed, %d failed\n", 2 - failures, failures);
  std::fflush(stdout);
  if (failures) std::_Exit(1);
}

// Once the loop runs: the shown frmMain is watched, then closed as the
// window system closes a window at the user's request.
void atApplicationStart() {
  qAddPostRoutine(atApplicationEnd);
  std::at_quick_exit(atProgramsOwnEnd);
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<FrmMain*>(widget);
      if (!window || !window->isVisible()) continue;
      run.windowShown = true;
      QObject::connect(window, &QObject::destroyed, [] { run.windowDestroyed = true; });
      window->windowHandle()->close();
      return;
    }
    // No window to close: end the loop, so that the run reports.
    QCoreApplication::exit(2);
  });
}
Q_COREAPP_STARTUP_FUNCTION(atApplicationStart)

}  // namespace

int main(int argc, char* argv[]) {
  const int status = termwiseMain(argc, argv);
  int failures = report(run.windowShown, "main() shows frmMain");
  failures += report(status == 0, "closing the window ends the program with status 0");
  failures += report(run.windowDestroyed, "the window is destroyed");
  failures += report(run.windowGoneBeforeTheApplication,
                     "the window is destroyed before the application object");
  std::printf("%d passed, %d failed\n", 4 - failures, failures);
  return failures ? 1 : 0;
}
