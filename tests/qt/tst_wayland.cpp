// One command through the real dialogs on a native Wayland display, with
// no X server in between. Run by tests/desktop/check-wayland inside a
// headless compositor. That compositor has no seat, and Qt's Wayland input
// method needs one for typed keys, so the answers are pasted.
#include <QGuiApplication>
#include <QtTest>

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
    DialogDriver driver({pasted("4"), pasted("6"), pasted("14")});
    window.cmdType1()->click();
    QCOMPARE(driver.seen.size(), 4);
    QCOMPARE(driver.seen[0].text, qs(ex::kFirstItem));
    QCOMPARE(driver.seen[3].title, qs(ex::kTitle));
    QCOMPARE(driver.seen[3].text, qs(ex::sumToLastItemMessage(54)));
  }
};

QTEST_MAIN(tst_Wayland)
#include "tst_wayland.moc"
