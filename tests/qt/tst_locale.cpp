// Under a locale whose decimal separator is a comma (run with
// LC_ALL=de_DE.UTF-8), "2,5" is a number and "2.5" is not.
#include <QLocale>
#include <QtTest>

#include "dialog_driver.h"
#include "frmmain.h"

Q_DECLARE_METATYPE(QList<Reply>)

class tst_Locale : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    quietOffscreenWarnings();
    QVERIFY2(QLocale::system().decimalPoint() == ",",
             "this test needs a locale with a comma separator, e.g. de_DE.UTF-8");
  }
  void init() { QVERIFY((window_ = showFrmMain())); }
  void cleanup() { window_.reset(); }

  void separator_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QString>("message");
    QTest::newRow("comma fractions are rounded")
        << "cmdType2" << QList{typed(u"2,5"), typed(u"3,5"), typed(u"4")}
        << toQString(ex::sumOfFirstItemsMessage(4, 20));
    QTest::newRow("a point is not a number")
        << "cmdType2" << QList{typed(u"2.5"), typed(u"4"), typed(u"3")}
        << toQString(ex::sumOfFirstItemsMessage(3, 12));
    QTest::newRow("comma count rounds to even")
        << "cmdType2" << QList{typed(u"1"), typed(u"2"), typed(u"2,5")}
        << toQString(ex::sumOfFirstItemsMessage(2, 3));
    QTest::newRow("rule with a comma")
        << "cmdRuleMaker" << QList{typed(u"2,5"), typed(u"3,5"), typed(u"5")}
        << toQString(ex::kNotArithmetic);
    QTest::newRow("grouping is not a number")
        << "cmdType1" << QList{typed(u"1.000"), typed(u"2"), typed(u"4")}
        << toQString(ex::sumToLastItemMessage(6));
  }
  void separator() {
    QFETCH(QString, button);
    QFETCH(QList<Reply>, replies);
    QFETCH(QString, message);
    DialogDriver driver(replies);
    window_->findChild<QPushButton*>(button)->click();
    QCOMPARE(driver.seen.size(), 4);
    QCOMPARE(driver.seen[3].text, message);
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Locale)
#include "tst_locale.moc"
