// On X11, a copied answer leaves the program: another program (xclip)
// reads the message from the clipboard after Ctrl+C, and the part that the
// mouse selected from the PRIMARY selection, as a middle click would paste
// it. Run on an X server (tests/desktop, through scripts/with-xvfb).
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include "dialog_driver.h"

namespace {

// What another program reads from an X selection: "clipboard" or
// "primary". The event loop keeps running meanwhile, since this program
// owns the selection and must answer for it.
QString readFromOutside(const char* selection) {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"),
              {QStringLiteral("-o"), QStringLiteral("-selection"), QLatin1String(selection)});
  if (!xclip.waitForStarted(5000)) return QStringLiteral("<xclip did not start>");
  QDeadlineTimer deadline(10000);
  while (xclip.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    QTest::qWait(10);
  }
  if (xclip.state() != QProcess::NotRunning) return QStringLiteral("<xclip did not end>");
  return QString::fromUtf8(xclip.readAllStandardOutput());
}

}  // namespace

class tst_X11Clipboard : public QObject {
  Q_OBJECT

 private slots:
  void onX11() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }

  void copiedAnswerLeavesTheProgram() {
    FrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString clipboard, primary, selected;
    const Run run = firstButtonsRun();
    DialogDriver driver(run.replies, [&](InformationBox* box) {
      QTRY_VERIFY(box->isActiveWindow());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
      clipboard = readFromOutside("clipboard");
      selected = dragOverFirstHalf(textOf(box));
      primary = readFromOutside("primary");
      QTest::mouseClick(okOf(box), Qt::LeftButton);
    });
    buttonOf(&window, *run.button)->click();
    QCOMPARE(driver.seen.size(), run.dialogs());
    QCOMPARE(clipboard, run.message);
    QVERIFY2(!selected.isEmpty() && selected.size() < run.message.size(), qPrintable(selected));
    QCOMPARE(primary, selected);
  }
};

QTEST_MAIN(tst_X11Clipboard)
#include "tst_x11clipboard.moc"
