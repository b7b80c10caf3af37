// Answers no one should type, through the real prompt: the longest text
// the field takes, pasted control characters, broken UTF-16 and digits
// that are not ASCII. Each is read under the ordinary rules (a number or
// 0), and the window stays usable afterwards.
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"

class tst_Hostile : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quietOffscreenWarnings(); }
  void init() { QVERIFY((window_ = showFrmMain())); }
  void cleanup() { window_.reset(); }

  // The count of {4,6,...,n} shows the value that was read: the sum of
  // 4, 6, ... to n items is n(n+3), so n = 0 gives "0 = 0".
  void readAsCount_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("fieldLength");  // what the field holds
    QTest::addColumn<QString>("message");

    constexpr int kFull = 32767;  // the field's maximum length
    const QString zero = "The sum = 0 = 0";
    QTest::newRow("full length of nines")
        << QString(kFull, '9') << kFull << zero;
    QTest::newRow("full length, zeros then 7")
        << QString(kFull - 1, '0') + "7" << kFull << "The sum = 7 = 70";
    QTest::newRow("full length of blanks") << QString(kFull, ' ') << kFull << zero;
    QTest::newRow("full length of letters") << QString(kFull, 'x') << kFull << zero;
    QTest::newRow("longer than the field")
        << QString(kFull - 1, '0') + "78" << kFull << "The sum = 7 = 70";
    // A pasted cell or line brings its line break; around the number it is
    // a blank, inside it the answer is no number.
    QTest::newRow("line break inside") << "1\n2" << 3 << zero;
    QTest::newRow("line break after") << "12\r\n" << 4 << "The sum = 12 = 180";
    QTest::newRow("line break before") << "\n4" << 2 << "The sum = 4 = 28";
    QTest::newRow("line separator after") << QStringView(u"6\u2028").toString() << 2
                                          << "The sum = 6 = 54";
    QTest::newRow("two line breaks after") << "14\n\n" << 4 << "The sum = 14 = 238";
    QTest::newRow("NUL inside") << QString("1") + QChar(0) + "2" << 3 << zero;
    QTest::newRow("lone high surrogate") << QString("5") + QChar(0xD800) << 2 << zero;
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) + "5" << 2 << zero;
    QTest::newRow("Arabic-Indic digits") << QStringView(u"\u0663\u0664").toString() << 2 << zero;
    QTest::newRow("full-width digits") << QStringView(u"\uFF13\uFF14").toString() << 2 << zero;
    QTest::newRow("right-to-left mark") << QStringView(u"\u200F5").toString() << 2 << zero;
    QTest::newRow("no-break spaces around") << QStringView(u"\u00A05\u00A0").toString() << 3
                                            << "The sum = 5 = 40";
  }
  void readAsCount() {
    QFETCH(QString, answer);
    QFETCH(int, fieldLength);
    QFETCH(QString, message);
    {
      DialogDriver driver({typed("4"), typed("6"), pasted(answer)});
      window_->cmdType2->click();
      QCOMPARE(driver.seen.size(), 4);
      QCOMPARE(driver.seen[2].answer.size(), fieldLength);
      QCOMPARE(driver.seen[3].text, message);
    }
    // Still usable: the next command runs as usual.
    DialogDriver driver({typed("4"), typed("6"), typed("14")});
    window_->cmdType1->click();
    QCOMPARE(driver.seen.size(), 4);
    QCOMPARE(driver.seen[3].text, QString("The sum is = 54"));
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Hostile)
#include "tst_hostile.moc"
