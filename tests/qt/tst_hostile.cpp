// Answers no one should type, through the real prompt (the table shared
// with the Win32 and web tests). Each is read under the ordinary rules (a
// number or 0), and the window stays usable afterwards. They go, on
// purpose, to one command only, {4,6,...,n}, whose message shows the count
// that the last answer was read as.
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"
#include "hostile_answers.h"

class tst_Hostile : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quietOffscreenWarnings(); }
  void init() { QVERIFY((window_ = showFrmMain())); }
  void cleanup() { window_.reset(); }

  void readAsCount_data() {
    using termwise::testing::kAnswerLimit;
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("fieldLength");  // what the field holds
    QTest::addColumn<QString>("message");
    for (const auto& row : termwise::testing::hostileAnswers()) {
      const auto held = std::min(row.answer.size(), kAnswerLimit);
      QTest::newRow(row.name)
          << QString::fromStdU16String(row.answer) << int(held)
          << QString::fromStdU16String(termwise::testing::sumOfFirstItemsMessage(row.readByQt));
    }
  }
  void readAsCount() {
    QFETCH(QString, answer);
    QFETCH(int, fieldLength);
    QFETCH(QString, message);
    {
      const auto shared = termwise::testing::hostileReplies(answer.toStdU16String());
      const QList<Reply> replies(shared.begin(), shared.end());
      DialogDriver driver(replies);
      buttonOf(window_.get(), termwise::testing::kHostileButton)->click();
      QCOMPARE(driver.seen.size(), replies.size() + 1);
      QCOMPARE(driver.seen[replies.size() - 1].answer.size(), fieldLength);
      QCOMPARE(driver.seen.last().text, message);
    }
    // Still usable: the next command runs as usual.
    QVERIFY(stillRunsACommand(*window_));
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Hostile)
#include "tst_hostile.moc"
