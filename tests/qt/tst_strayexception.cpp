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
      const QString longAnswer(1000, '7');
      Reply failing = pasted(longAnswer);
      // The answer becomes a UTF-16 string of its length, one unit more
      // for the terminator.
      failing.beforeConfirming = [&] {
        termwise::testing::failNextAllocationOf((longAnswer.size() + 1) * sizeof(char16_t));
      };
      DialogDriver driver({typed("4"), typed("6"), failing});
      window_->cmdType2()->click();
      QVERIFY2(termwise::testing::allocationFailed(), "the answer's allocation was not tried");
      QCOMPARE(driver.seen.size(), 3);  // the prompts, and no message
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
