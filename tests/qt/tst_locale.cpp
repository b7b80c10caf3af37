// Under a locale whose decimal separator is a comma (run with
// LC_ALL=de_DE.UTF-8), "2,5" is a number and "2.5" is not: the comma-locale
// conversations (expected.h), some for each command.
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
    for (const ex::Conversation& c : ex::commaConversations()) {
      QTest::newRow(c.name) << QString(c.button->name) << QList<Reply>(c.replies.begin(), c.replies.end())
                            << toQString(c.message);
    }
  }
  void separator() {
    QFETCH(QString, button);
    QFETCH(QList<Reply>, replies);
    QFETCH(QString, message);
    DialogDriver driver(replies);
    window_->findChild<QPushButton*>(button)->click();
    QCOMPARE(driver.seen.size(), replies.size() + 1);
    QCOMPARE(driver.seen.last().text, message);
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_Locale)
#include "tst_locale.moc"
