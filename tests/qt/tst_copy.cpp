// The answer can be copied: in the message box, the platform's Copy key
// puts the message on the clipboard exactly as shown, or the part of it
// that is selected; the keys that dismiss the box still do.
#include <QClipboard>
#include <QLabel>
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"

Q_DECLARE_METATYPE(QList<Reply>)

namespace {

QLabel* messageLabel(QMessageBox* box) {
  return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// Presses a key where the user's key presses go: the focused widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class tst_Copy : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quietOffscreenWarnings(); }
  void init() {
    QVERIFY((window_ = showFrmMain()));
    QGuiApplication::clipboard()->setText(QStringLiteral("what was there before"));
  }
  void cleanup() { window_.reset(); }

  void copyTakesTheWholeMessage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QString>("message");
    QTest::newRow("sum to last item")
        << "cmdType1" << QList{typed("4"), typed("6"), typed("14")} << "The sum is = 54";
    QTest::newRow("sum of first items")
        << "cmdType2" << QList{typed("4"), typed("6"), typed("5")} << "The sum = 5 = 40";
    QTest::newRow("rule")
        << "cmdRuleMaker" << QList{typed("10"), typed("7"), typed("4")}
        << "The rule is: 10+(n-1)-3";
    QTest::newRow("out of range")
        << "cmdType1" << QList{typed("1"), typed("2"), typed("100000")}
        << "The sum can't be worked out: the numbers are out of range";
  }
  void copyTakesTheWholeMessage() {
    QFETCH(QString, button);
    QFETCH(QList<Reply>, replies);
    QFETCH(QString, message);
    QString copied;
    QPointer<QMessageBox> shown;
    DialogDriver driver(replies, [&](QMessageBox* box) {
      shown = box;
      QTRY_COMPARE(QApplication::focusWidget(), box->button(QMessageBox::Ok));
      press(Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      QVERIFY(box->isVisible());  // copying leaves the box up
      press(Qt::Key_Return);
    });
    window_->findChild<QPushButton*>(button)->click();
    QCOMPARE(driver.seen.size(), 4);
    QCOMPARE(copied, message);
    QVERIFY2(!shown, "Enter did not dismiss the message");
  }

  // A part selected with the keyboard or the mouse is what Copy takes.
  void copyTakesTheSelection() {
    QString byKeyboard, byMouse, mouseSelection;
    DialogDriver driver({typed("4"), typed("6"), typed("14")}, [&](QMessageBox* box) {
      QLabel* label = messageLabel(box);
      QVERIFY(label);
      QTRY_COMPARE(QApplication::focusWidget(), box->button(QMessageBox::Ok));
      // "The sum is = 54": Tab reaches the text, where Shift and the arrows
      // select the last two characters.
      label->setFocus(Qt::TabFocusReason);
      press(Qt::Key_End);
      press(Qt::Key_Left, Qt::ShiftModifier);
      press(Qt::Key_Left, Qt::ShiftModifier);
      press(Qt::Key_C, Qt::ControlModifier);
      byKeyboard = QGuiApplication::clipboard()->text();
      mouseSelection = dragOverFirstHalf(label);
      press(Qt::Key_C, Qt::ControlModifier);
      byMouse = QGuiApplication::clipboard()->text();
      press(Qt::Key_Escape);
    });
    window_->cmdType1()->click();
    QCOMPARE(driver.seen.size(), 4);
    QCOMPARE(byKeyboard, QString("54"));
    QVERIFY2(!mouseSelection.isEmpty() && mouseSelection.size() < 15 &&
                 QString("The sum is = 54").startsWith(mouseSelection),
             qPrintable("the drag selected \"" + mouseSelection + "\""));
    QCOMPARE(byMouse, mouseSelection);
  }

  void dismissedAsBefore_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("escape") << int(Qt::Key_Escape);
    QTest::newRow("space") << int(Qt::Key_Space);
  }
  void dismissedAsBefore() {
    QFETCH(int, key);
    QPointer<QMessageBox> shown;
    DialogDriver driver({typed("4"), typed("6"), typed("14")}, [&](QMessageBox* box) {
      shown = box;
      QTRY_COMPARE(QApplication::focusWidget(), box->button(QMessageBox::Ok));
      press(Qt::Key(key));
    });
    window_->cmdType1()->click();
    QCOMPARE(driver.seen.size(), 4);
    QVERIFY(!shown);
    QVERIFY(!QApplication::activeModalWidget());
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Copy)
#include "tst_copy.moc"
