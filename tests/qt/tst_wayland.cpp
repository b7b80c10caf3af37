// One command through the real dialogs on a native Wayland display, with
// no X server in between. Run by tests/desktop/check-wayland inside a
// headless compositor. That compositor has no seat, and Qt's Wayland input
// method needs one for typed keys, so the answers are pasted.
#include <QApplication>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

#include "dialog_driver.h"

class tst_Wayland : public QObject {
  Q_OBJECT

 private slots:
  void nativeWayland() {
    QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
  }

  void commandRunsToItsMessage() {
    FrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The first button's command, each answer pasted.
    const Run run = firstButtonsRun();
    QList<Reply> replies;
    for (const Reply& reply : run.replies) replies.append(pasted(reply.text));
    DialogDriver driver(replies);
    buttonOf(&window, *run.button)->click();
    QCOMPARE(driver.seen.size(), run.dialogs());
    QCOMPARE(driver.seen[0].text, run.prompts[0]);
    QCOMPARE(driver.seen.last().title, toQString(ex::kTitle));
    QCOMPARE(driver.seen.last().text, run.message);
  }
};

// Ends once the results are out, without tearing down Qt's connection to
// the compositor: Qt 6.4's Wayland client (Debian 12) can deadlock there,
// its main thread in ~QWaylandDisplay waiting for its event thread, which
// waits in wl_display_read_events for a read the main thread prepared
// (3 runs in 120 under load). The program's own end on Wayland is checked
// by tst_main, which check-wayland runs there too.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tst_Wayland test;
  const int failed = QTest::qExec(&test, argc, argv);
  std::fflush(nullptr);
  std::_Exit(failed ? 1 : 0);
}

#include "tst_wayland.moc"
