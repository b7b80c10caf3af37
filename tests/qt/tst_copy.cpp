// The answer can be copied: in the message box, the platform's Copy key
// puts the message on the clipboard exactly as shown, or the part of it
// selected with the mouse; the keys that dismiss the box still do, also
// after a click into the text. Everything here is done with the keys and
// the mouse, where a user presses and clicks.
#include <QClipboard>
#include <QLabel>
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"

Q_DECLARE_METATYPE(QList<Reply>)

namespace {

// Presses a key where the user's key presses go: the focused widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// A click into the middle of the message's text, selecting nothing.
void clickIntoTheText(InformationBox* box) {
  QLabel* text = box->textLabel();
  QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier,
                    QPoint(text->width() / 2, text->height() / 2));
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

  // Ctrl+C with nothing selected copies the whole message, whether or not
  // the text was clicked first.
  void copyTakesTheWholeMessage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("clickFirst");
    for (const bool click : {false, true}) {
      const char* how = click ? ", after a click into the text" : "";
      QTest::addRow("sum to last item%s", how)
          << "cmdType1" << QList{typed(u"4"), typed(u"6"), typed(u"14")} << toQString(ex::sumToLastItemMessage(54))
          << click;
      QTest::addRow("sum of first items%s", how)
          << "cmdType2" << QList{typed(u"4"), typed(u"6"), typed(u"5")} << toQString(ex::sumOfFirstItemsMessage(5, 40))
          << click;
      QTest::addRow("rule%s", how)
          << "cmdRuleMaker" << QList{typed(u"10"), typed(u"7"), typed(u"4")}
          << toQString(ex::ruleMessage(10, -3)) << click;
      QTest::addRow("out of range%s", how)
          << "cmdType1" << QList{typed(u"1"), typed(u"2"), typed(u"100000")}
          << toQString(ex::kOutOfRange) << click;
    }
  }
  void copyTakesTheWholeMessage() {
    QFETCH(QString, button);
    QFETCH(QList<Reply>, replies);
    QFETCH(QString, message);
    QFETCH(bool, clickFirst);
    QString copied;
    QPointer<InformationBox> shown;
    DialogDriver driver(replies, [&](InformationBox* box) {
      shown = box;
      QTRY_COMPARE(QApplication::focusWidget(), box->okButton());
      if (clickFirst) clickIntoTheText(box);
      QCOMPARE(QApplication::focusWidget(), box->okButton());
      press(Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      QVERIFY(box->isVisible());  // copying leaves the box up
      press(Qt::Key_Return);
    });
    QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), 4);
    QCOMPARE(copied, message);
    QVERIFY2(!shown, "Enter did not dismiss the message");
  }

  // A part selected with the mouse is what Copy takes; the focus stays on
  // OK meanwhile.
  void copyTakesTheMouseSelection() {
    QString selected, copied;
    bool okKeptTheFocus = false;
    DialogDriver driver({typed(u"4"), typed(u"6"), typed(u"14")}, [&](InformationBox* box) {
      QTRY_COMPARE(QApplication::focusWidget(), box->okButton());
      selected = dragOverFirstHalf(box->textLabel());
      okKeptTheFocus = QApplication::focusWidget() == box->okButton();
      press(Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      press(Qt::Key_Escape);
    });
    QTest::mouseClick(buttonOf(window_.get(), ex::kType1), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), 4);
    QVERIFY2(!selected.isEmpty() && selected.size() < 15 &&
                 toQString(ex::sumToLastItemMessage(54)).startsWith(selected),
             qPrintable("the drag selected \"" + selected + "\""));
    QCOMPARE(copied, selected);
    QVERIFY2(okKeptTheFocus, "the drag took the focus from OK");
  }

  // Tab never takes the focus into the text: there is nothing there to do
  // with the keyboard.
  void tabStaysOnTheButtons() {
    QStringList focused;  // what had the focus after each Tab
    DialogDriver driver({typed(u"4"), typed(u"6"), typed(u"14")}, [&](InformationBox* box) {
      QTRY_COMPARE(QApplication::focusWidget(), box->okButton());
      for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        focused.append(focus == box->okButton() ? "OK"
                       : focus                  ? focus->metaObject()->className()
                                                : "nothing");
      }
      press(Qt::Key_Space);
    });
    QTest::mouseClick(buttonOf(window_.get(), ex::kType1), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), 4);
    QCOMPARE(focused, QStringList({"OK", "OK", "OK"}));
  }

  // Enter, Escape and Space close the box, also after a click into the
  // text or a selection made there.
  void dismissedAsBefore_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("before");
    for (const char* before : {"nothing", "click", "drag"}) {
      QTest::addRow("enter after %s", before) << int(Qt::Key_Return) << before;
      QTest::addRow("escape after %s", before) << int(Qt::Key_Escape) << before;
      QTest::addRow("space after %s", before) << int(Qt::Key_Space) << before;
    }
  }
  void dismissedAsBefore() {
    QFETCH(int, key);
    QFETCH(QString, before);
    QPointer<InformationBox> shown;
    DialogDriver driver({typed(u"4"), typed(u"6"), typed(u"14")}, [&](InformationBox* box) {
      shown = box;
      QTRY_COMPARE(QApplication::focusWidget(), box->okButton());
      if (before == "click") clickIntoTheText(box);
      if (before == "drag") dragOverFirstHalf(box->textLabel());
      press(Qt::Key(key));
    });
    QTest::mouseClick(buttonOf(window_.get(), ex::kType1), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), 4);
    QVERIFY(!shown);
    QVERIFY(!QApplication::activeModalWidget());
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Copy)
#include "tst_copy.moc"
