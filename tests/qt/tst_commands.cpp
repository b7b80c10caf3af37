// Each command from its button to its message, through the real dialogs.
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"

Q_DECLARE_METATYPE(QList<Reply>)

namespace {

const QString kFirst = qs(ex::kFirstItem);
const QString kSecond = qs(ex::kSecondItem);
const QString kThird = qs(ex::kThirdItem);
const QString kLast = qs(ex::kLastItem);
const QString kIndex = qs(ex::kLastItemIndex);

}  // namespace

class tst_Commands : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quietOffscreenWarnings(); }
  void init() { QVERIFY((window_ = showFrmMain())); }
  void cleanup() { window_.reset(); }

  void conversations_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("message");

    const QStringList rule{kFirst, kSecond, kThird};
    const QStringList type1{kFirst, kSecond, kLast};
    const QStringList type2{kFirst, kSecond, kIndex};

    QTest::newRow("rule: falling")
        << "cmdRuleMaker" << QList{typed("10"), typed("7"), typed("4")} << rule
        << qs(ex::ruleMessage(10, -3));
    QTest::newRow("rule: not arithmetic")
        << "cmdRuleMaker" << QList{typed("1"), typed("2"), typed("4")} << rule
        << qs(ex::kNotArithmetic);
    QTest::newRow("rule: cancel and close count as 0")
        << "cmdRuleMaker" << QList{kCancelled, kClosed, typed("0")} << rule
        << qs(ex::ruleMessage(0, 0));
    // What was typed before Cancel or the close box is not the answer.
    QTest::newRow("rule: typed then closed counts as 0")
        << "cmdRuleMaker" << QList{typedThenClosed("7"), typed("2"), typed("4")}
        << rule << qs(ex::ruleMessage(0, 2));
    QTest::newRow("rule: letters count as 0")
        << "cmdRuleMaker" << QList{typed("abc"), typed("2"), typed("4")}
        << rule << qs(ex::ruleMessage(0, 2));
    QTest::newRow("sum to last item")
        << "cmdType1" << QList{typed("4"), typed("6"), typed("14")} << type1
        << qs(ex::sumToLastItemMessage(54));
    QTest::newRow("sum to last item: blanks and a rounded count")
        << "cmdType1" << QList{typed(" 4 "), typed("6"), typed("17")} << type1
        << qs(ex::sumToLastItemMessage(88));
    QTest::newRow("sum to last item: too large")
        << "cmdType1" << QList{typed("1"), typed("2"), typed("100000")}
        << type1 << qs(ex::kOutOfRange);
    QTest::newRow("sum to last item: equal items")
        << "cmdType1" << QList{typed("3"), typed("3"), typed("9")} << type1
        << qs(ex::kEqualItems);
    QTest::newRow("sum of first items")
        << "cmdType2" << QList{typed("4"), typed("6"), typed("5")} << type2
        << qs(ex::sumOfFirstItemsMessage(5, 40));
    // 4, 0, 14 step by -4, a count of -1.5 that rounds to -2; with the
    // typed 6 kept it would be 54.
    QTest::newRow("sum to last item: typed then cancelled counts as 0")
        << "cmdType1" << QList{typed("4"), typedThenCancelled("6"), typed("14")}
        << type1 << qs(ex::sumToLastItemMessage(-20));
    QTest::newRow("sum of first items: typed then cancelled counts as 0")
        << "cmdType2" << QList{typed("4"), typed("6"), typedThenCancelled("5")}
        << type2 << qs(ex::sumOfFirstItemsMessage(0, 0));
    QTest::newRow("sum of first items: typed then closed counts as 0")
        << "cmdType2" << QList{typed("4"), typed("6"), typedThenClosed("5")}
        << type2 << qs(ex::sumOfFirstItemsMessage(0, 0));
    QTest::newRow("sum of first items: all cancelled")
        << "cmdType2" << QList{kCancelled, kCancelled, kCancelled} << type2
        << qs(ex::sumOfFirstItemsMessage(0, 0));
    QTest::newRow("sum of first items: fractions")
        << "cmdType2" << QList{typed("2.5"), typed("3.5"), typed("4")} << type2
        << qs(ex::sumOfFirstItemsMessage(4, 20));
    QTest::newRow("sum of first items: count overflows")
        << "cmdType2" << QList{typed("4"), typed("6"), typed("-2147483648")}
        << type2 << qs(ex::kOutOfRange);
  }

  void conversations() {
    QFETCH(QString, button);
    QFETCH(QList<Reply>, replies);
    QFETCH(QStringList, prompts);
    QFETCH(QString, message);

    DialogDriver driver(replies);
    window_->findChild<QPushButton*>(button)->click();

    checkConversation(driver, prompts, message);
    // The window is idle and usable again.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window_->isEnabled());
  }

  void answersAreNotRemembered() {
    {
      DialogDriver driver({typed("4"), typed("6"), typed("5")});
      window_->cmdType2()->click();
    }
    DialogDriver driver({kCancelled, kCancelled, kCancelled});
    window_->cmdType2()->click();
    QCOMPARE(driver.seen.size(), 4);
    for (int i = 0; i < 3; ++i) QCOMPARE(driver.seen[i].initialAnswer, QString());
    QCOMPARE(driver.seen[3].text, qs(ex::sumOfFirstItemsMessage(0, 0)));
  }

  void keyboardRunsTheFocusedButtonAtStart_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
  }
  void keyboardRunsTheFocusedButtonAtStart() {
    QFETCH(int, key);
    DialogDriver driver({typed("4"), typed("6"), typed("14")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    checkConversation(driver, {kFirst, kSecond, kLast}, qs(ex::sumToLastItemMessage(54)));
  }

  // Enter with Shift or Ctrl held is not Enter: the focused button's
  // command does not run, and a plain Enter afterwards still runs it.
  void modifiedEnterLeavesTheButtonAlone_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("shift enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("ctrl enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("shift keypad enter")
        << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
    QTest::newRow("ctrl keypad enter")
        << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
  }
  void modifiedEnterLeavesTheButtonAlone() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    {
      DialogDriver driver({typed("4"), typed("6"), typed("14")});
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                      Qt::KeyboardModifiers(modifiers));
      QTest::qWait(50);
      QCOMPARE(driver.seen.size(), 0);
    }
    DialogDriver driver({typed("4"), typed("6"), typed("14")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    checkConversation(driver, {kFirst, kSecond, kLast}, qs(ex::sumToLastItemMessage(54)));
  }

 private:
  void checkConversation(const DialogDriver& driver, const QStringList& prompts,
                         const QString& message) {
    QCOMPARE(driver.unscripted, 0);
    QCOMPARE(driver.seen.size(), prompts.size() + 1);
    for (int i = 0; i < prompts.size(); ++i) {
      const SeenDialog& prompt = driver.seen[i];
      QVERIFY(prompt.isPrompt);
      QCOMPARE(prompt.title, qs(ex::kTitle));
      QCOMPARE(prompt.text, prompts[i]);
      QCOMPARE(prompt.spoken, prompts[i]);
      QCOMPARE(prompt.spokenTitle, qs(ex::kTitle));
      QCOMPARE(prompt.initialAnswer, QString());
      QCOMPARE(prompt.buttons,
               int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
      QVERIFY(prompt.modal);
      QCOMPARE(prompt.parent, window_.get());
    }
    const SeenDialog& shown = driver.seen.last();
    QVERIFY(!shown.isPrompt);
    QCOMPARE(shown.title, qs(ex::kTitle));
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.spoken, message);
    QCOMPARE(shown.spokenTitle, qs(ex::kTitle));
    QVERIFY(shown.informationIcon);
    QCOMPARE(shown.spokenIcon, qs(ex::kInformationIcon));
    QCOMPARE(shown.buttons, int(QDialogButtonBox::Ok));
    QVERIFY(shown.modal);
    QCOMPARE(shown.parent, window_.get());
  }

  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Commands)
#include "tst_commands.moc"
