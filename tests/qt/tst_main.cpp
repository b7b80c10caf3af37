// The program's main() from start to end: it shows frmMain, and when the
// window is closed it returns 0, with the window destroyed before the
// application object. A window that main() leaked would outlive the
// application, where Qt's own bookkeeping keeps it reachable and so hides
// it from a leak checker. On Wayland main() ends the program itself once
// the window is gone, without destroying the application object (main.cpp
// says why); there it runs as `tst_main --ends-itself` (check-wayland),
// and a run through Qt's teardown fails.
//
// The exit status is the report: each check that fails sets its bit
// (Failed below), so that whoever runs it reads which from the status
// alone; the lines printed are for people. A run that ends itself with
// all else well ends with main()'s status.
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frmmain.h"

int termwiseMain(int argc, char* argv[]);  // the program's main.cpp

namespace {

enum Failed : int {
  kNotShown = 1,
  kNotStatusZero = 2,
  kNotDestroyed = 4,
  kOutlivesTheApplication = 8,
  kOtherEnd = 16,  // ended itself, or did not, against --ends-itself
};

// What the run went through, in order.
struct Run {
  bool endsItself = false;  // the run's expectation: --ends-itself
  bool windowShown = false;
  bool windowDestroyed = false;
  bool windowGoneBeforeTheApplication = false;
};
Run run;

void atApplicationEnd() { run.windowGoneBeforeTheApplication = run.windowDestroyed; }

int report(bool ok, Failed bit, const char* what) {
  std::printf("%s %s\n", ok ? "ok:  " : "FAIL:", what);
  return ok ? 0 : bit;
}

// The run as main() ends the program on Wayland: the application object
// is never destroyed, so the window cannot outlive it.
void atProgramsOwnEnd() {
  int failed = report(run.endsItself, kOtherEnd, "main() ends the program itself, short of "
                                                 "the toolkit's teardown, where expected");
  failed |= report(run.windowShown, kNotShown, "main() shows frmMain");
  failed |= report(run.windowDestroyed, kNotDestroyed, "the window is destroyed");
  std::fflush(stdout);
  if (failed) std::_Exit(failed);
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
  if (argc > 1 && std::strcmp(argv[1], "--ends-itself") == 0) {
    run.endsItself = true;
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  const int status = termwiseMain(argc, argv);
  int failed = report(!run.endsItself, kOtherEnd,
                      "the program ends through the toolkit's teardown, where expected");
  failed |= report(run.windowShown, kNotShown, "main() shows frmMain");
  failed |= report(status == 0, kNotStatusZero, "closing the window ends the program with status 0");
  failed |= report(run.windowDestroyed, kNotDestroyed, "the window is destroyed");
  failed |= report(run.windowGoneBeforeTheApplication, kOutlivesTheApplication,
                   "the window is destroyed before the application object");
  return failed;
}
