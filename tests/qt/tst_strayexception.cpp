// A command that throws something other than StepFailure (here memory runs
// out as the prompt's answer is taken) ends quietly, with no message; the
// window is still there and usable, and the next command runs.
#include <QtTest>

#include "dialog_driver.h"
#include "failing_allocation.h"
#include "frmmain.h"

class tst_StrayException : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quietOffscreenWarnings(); }
  void init() { QVERIFY((window_ = showFrmMain())); }
  void cleanup() { window_.reset(); }

  void endsOnlyItsCommand() {
    {
      const std::u16string longAnswer(1000, u'7');
      DialogDriver driver({typed(u"4"), typed(u"6"), pasted(longAnswer)});
      // The last answer becomes a UTF-16 string of its length, one unit
      // more for the terminator.
      // On purpose the command whose last answer is long (hostile_answers.h's).
      driver.beforeConfirming = [&](qsizetype prompt) {
        if (prompt == qsizetype(ex::kType2.prompts.size()) - 1) {
          termwise::testing::failNextAllocationOf((longAnswer.size() + 1) * sizeof(char16_t));
        }
      };
      buttonOf(window_.get(), ex::kType2)->click();
      QVERIFY2(termwise::testing::allocationFailed(), "the answer's allocation was not tried");
      QCOMPARE(driver.seen.size(), qsizetype(ex::kType2.prompts.size()));  // the prompts, no message
    }
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window_->isVisible());
    QVERIFY(window_->isEnabled());

    QVERIFY(stillRunsACommand(*window_));
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_StrayException)
#include "tst_strayexception.moc"
