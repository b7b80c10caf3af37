// Each command from its button to its message, through the real dialogs.
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"

Q_DECLARE_METATYPE(QList<Reply>)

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

    for (const ex::Conversation& c : ex::conversations()) {
      QList<Reply> replies;
      QStringList prompts;
      for (const ex::Reply& reply : c.replies) replies.append(reply);
      for (const std::u16string_view prompt : c.button->prompts) prompts.append(toQString(prompt));
      QTest::newRow(c.name) << QString(c.button->name) << replies << prompts << toQString(c.message);
    }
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

  // Each button's command, run with answers and then again: every prompt
  // of the second run starts empty.
  void answersAreNotRemembered_data() { addARowForEachButton(); }
  void answersAreNotRemembered() {
    QFETCH(int, index);
    const ex::Button& button = ex::kButtons[index];
    {
      QList<Reply> replies;
      for (std::size_t i = 0; i < button.prompts.size(); ++i) replies.append(typed(u"4"));
      DialogDriver driver(replies);
      buttonOf(window_.get(), button)->click();
    }
    DialogDriver driver({});  // each prompt cancelled
    buttonOf(window_.get(), button)->click();
    QCOMPARE(driver.seen.size(), qsizetype(button.prompts.size()) + 1);
    for (qsizetype i = 0; i < driver.seen.size() - 1; ++i) {
      QCOMPARE(driver.seen[i].initialAnswer, QString());
    }
  }

  void keyboardRunsTheFocusedButtonAtStart_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
  }
  void keyboardRunsTheFocusedButtonAtStart() {
    QFETCH(int, key);
    const Run run = firstButtonsRun();
    DialogDriver driver(run.replies);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    checkConversation(driver, run.prompts, run.message);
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
    const Run run = firstButtonsRun();
    {
      DialogDriver driver(run.replies);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                      Qt::KeyboardModifiers(modifiers));
      QTest::qWait(50);
      QCOMPARE(driver.seen.size(), 0);
    }
    DialogDriver driver(run.replies);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    checkConversation(driver, run.prompts, run.message);
  }

 private:
  void checkConversation(const DialogDriver& driver, const QStringList& prompts,
                         const QString& message) {
    QCOMPARE(driver.unscripted, 0);
    QCOMPARE(driver.seen.size(), prompts.size() + 1);
    for (int i = 0; i < prompts.size(); ++i) {
      const SeenDialog& prompt = driver.seen[i];
      QVERIFY(prompt.isPrompt);
      QCOMPARE(prompt.title, toQString(ex::kTitle));
      QCOMPARE(prompt.text, prompts[i]);
      QCOMPARE(prompt.spoken, prompts[i]);
      QCOMPARE(prompt.spokenTitle, toQString(ex::kTitle));
      QCOMPARE(prompt.role, QAccessible::Dialog);
      QCOMPARE(prompt.initialAnswer, QString());
      QCOMPARE(prompt.buttons,
               int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
      QVERIFY(prompt.modal);
      QCOMPARE(prompt.parent, window_.get());
    }
    const SeenDialog& shown = driver.seen.last();
    QVERIFY(!shown.isPrompt);
    QCOMPARE(shown.title, toQString(ex::kTitle));
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.spoken, message);
    QCOMPARE(shown.spokenTitle, toQString(ex::kTitle));
    // An alert, which a screen reader reads out as it appears.
    QCOMPARE(shown.role, QAccessible::AlertMessage);
    QVERIFY(shown.informationIcon);
    QCOMPARE(shown.spokenIcon, toQString(ex::kInformationIcon));
    QCOMPARE(shown.buttons, int(QDialogButtonBox::Ok));
    QVERIFY(shown.modal);
    QCOMPARE(shown.parent, window_.get());
  }

  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Commands)
#include "tst_commands.moc"
