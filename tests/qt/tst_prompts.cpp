// The prompts of a command have one size, so the dialog does not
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

  void oneSizeForAllOfACommand_data() { addARowForEachButton(); }
  void oneSizeForAllOfACommand() {
    QFETCH(int, index);
    const ex::Button& button = ex::kButtons[index];
    const int prompts = int(std::size(button.prompts));
    DialogDriver driver(QList<Reply>(prompts, kCancelled));
    buttonOf(window_.get(), button)->click();
    QCOMPARE(driver.seen.size(), prompts + 1);
    for (int i = 0; i < prompts; ++i) {
      const SeenDialog& prompt = driver.seen[i];
      QVERIFY(prompt.isPrompt);
      QCOMPARE(prompt.size, driver.seen[0].size);
      QVERIFY2(prompt.textFits, qPrintable(prompt.text + " does not fit on its line"));
    }
    qInfo("%s prompts: %dx%d", button.name, driver.seen[0].size.width(),
          driver.seen[0].size.height());
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Prompts)
#include "tst_prompts.moc"
