// The three prompts of a command have one size, so the dialog does not
// move or change between them: wide enough for the longest prompt. Run at
// several scales (QT_SCALE_FACTOR), where text and dialog grow together.
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"

class tst_Prompts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quietOffscreenWarnings(); }
  void init() { QVERIFY((window_ = showFrmMain())); }
  void cleanup() { window_.reset(); }

  void oneSizeForAllThree_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("sum to last item") << "cmdType1";
    QTest::newRow("sum of first items") << "cmdType2";
    QTest::newRow("rule") << "cmdRuleMaker";
  }
  void oneSizeForAllThree() {
    QFETCH(QString, button);
    DialogDriver driver({kCancelled, kCancelled, kCancelled});
    window_->findChild<QPushButton*>(button)->click();
    QCOMPARE(driver.seen.size(), 4);
    for (int i = 0; i < 3; ++i) {
      const SeenDialog& prompt = driver.seen[i];
      QVERIFY(prompt.isPrompt);
      QCOMPARE(prompt.size, driver.seen[0].size);
      QVERIFY2(prompt.textFits, qPrintable(prompt.text + " does not fit on its line"));
    }
    qInfo("%s prompts: %dx%d", qPrintable(button), driver.seen[0].size.width(),
          driver.seen[0].size.height());
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Prompts)
#include "tst_prompts.moc"
