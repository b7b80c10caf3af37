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
  QLabel* text = textOf(box);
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
  // the text was clicked first: each button's message, and the longest.
  void copyTakesTheWholeMessage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("clickFirst");
    auto conversations = ex::sessionConversations();
    conversations.push_back({"out of range", &ex::kType1,
                             {typed(u"1"), typed(u"2"), typed(u"100000")},
                             std::u16string(ex::kOutOfRange)});
    for (const bool click : {false, true}) {
      for (const ex::Conversation& c : conversations) {
        QTest::addRow("%s%s", c.name, click ? ", after a click into the text" : "")
            << QString(c.button->name) << QList<Reply>(c.replies.begin(), c.replies.end())
            << toQString(c.message) << click;
      }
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
      QTRY_COMPARE(QApplication::focusWidget(), okOf(box));
      if (clickFirst) clickIntoTheText(box);
      QCOMPARE(QApplication::focusWidget(), okOf(box));
      press(Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      QVERIFY(box->isVisible());  // copying leaves the box up
      press(Qt::Key_Return);
    });
    QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), replies.size() + 1);
    QCOMPARE(copied, message);
    QVERIFY2(!shown, "Enter did not dismiss the message");
  }

  // A part selected with the mouse is what Copy takes; the focus stays on
  // OK meanwhile.
  void copyTakesTheMouseSelection() {
    QString selected, copied;
    bool okKeptTheFocus = false;
    const Run run = firstButtonsRun();
    DialogDriver driver(run.replies, [&](InformationBox* box) {
      QTRY_COMPARE(QApplication::focusWidget(), okOf(box));
      selected = dragOverFirstHalf(textOf(box));
      okKeptTheFocus = QApplication::focusWidget() == okOf(box);
      press(Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      press(Qt::Key_Escape);
    });
    QTest::mouseClick(buttonOf(window_.get(), *run.button), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), run.dialogs());
    QVERIFY2(!selected.isEmpty() && selected.size() < run.message.size() &&
                 run.message.startsWith(selected),
             qPrintable("the drag selected \"" + selected + "\""));
    QCOMPARE(copied, selected);
    QVERIFY2(okKeptTheFocus, "the drag took the focus from OK");
  }

  // Tab never takes the focus into the text: there is nothing there to do
  // with the keyboard.
  void tabStaysOnTheButtons() {
    QStringList focused;  // what had the focus after each Tab
    const Run run = firstButtonsRun();
    DialogDriver driver(run.replies, [&](InformationBox* box) {
      QTRY_COMPARE(QApplication::focusWidget(), okOf(box));
      for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        focused.append(focus == okOf(box) ? "OK"
                       : focus                  ? focus->metaObject()->className()
                                                : "nothing");
      }
      press(Qt::Key_Space);
    });
    QTest::mouseClick(buttonOf(window_.get(), *run.button), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), run.dialogs());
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
    const Run run = firstButtonsRun();
    DialogDriver driver(run.replies, [&](InformationBox* box) {
      shown = box;
      QTRY_COMPARE(QApplication::focusWidget(), okOf(box));
      if (before == "click") clickIntoTheText(box);
      if (before == "drag") dragOverFirstHalf(textOf(box));
      press(Qt::Key(key));
    });
    QTest::mouseClick(buttonOf(window_.get(), *run.button), Qt::LeftButton);
    QCOMPARE(driver.seen.size(), run.dialogs());
    QVERIFY(!shown);
    QVERIFY(!QApplication::activeModalWidget());
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Copy)
#include "tst_copy.moc"
