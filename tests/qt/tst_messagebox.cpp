// The message box is laid out as Qt's own message box lays out the same
// message: the text level with the icon's top and as far from it, wrapped
// within the same width, and the box no larger than the screen. Run on an
// 800x600 screen and a 1920x1080 one at the scales 1 and 2
// (QT_SCALE_FACTOR), with every message at its longest, in the desktop's
// font and in one half as large again, as a user who reads larger text
// sets it (which takes the longest messages past the width where Qt's box
// starts to wrap on a large screen).
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

#include <climits>
#include <utility>

#include "dialog_driver.h"
#include "frmmain.h"

namespace {

// Where a box shows its icon and its text.
struct Parts {
  QRect icon;
  QRect text;
};

Parts partsOf(QWidget* box, const QString& message) {
  Parts parts;
  for (QLabel* label : box->findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) parts.icon = label->geometry();
    if (label->text() == message) parts.text = label->geometry();
  }
  return parts;
}

}  // namespace

class tst_MessageBox : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    quietOffscreenWarnings();
    desktopFont_ = QApplication::font();
  }
  void init() { QVERIFY((window_ = showFrmMain())); }
  void cleanup() {
    window_.reset();
    QApplication::setFont(desktopFont_);
  }

  void laidOutAsQtsOwn_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("fontScale");
    const std::int64_t least = INT32_MIN;
    const std::pair<const char*, QString> messages[] = {
        {"sum to last item", toQString(ex::sumToLastItemMessage(least))},
        {"sum of first items", toQString(ex::sumOfFirstItemsMessage(least, least))},
        {"rule", toQString(ex::ruleMessage(least, least))},
        {"not arithmetic", toQString(ex::kNotArithmetic)},
        {"out of range", toQString(ex::kOutOfRange)},
        {"equal items", toQString(ex::kEqualItems)},
    };
    for (const auto& [name, message] : messages) {
      QTest::newRow(name) << message << 1.0;
      QTest::newRow(qPrintable(QString(name) + ", larger font")) << message << 1.5;
    }
  }
  void laidOutAsQtsOwn() {
    QFETCH(QString, message);
    QFETCH(double, fontScale);
    QFont font = desktopFont_;
    font.setPointSizeF(font.pointSizeF() * fontScale);
    QApplication::setFont(font);
    InformationBox box(message, window_.get());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QMessageBox reference(QMessageBox::Information, toQString(ex::kTitle), message, QMessageBox::Ok,
                          window_.get());
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));

    const Parts ours = partsOf(&box, message);
    const Parts qts = partsOf(&reference, message);
    QVERIFY2(!ours.icon.isEmpty() && !ours.text.isEmpty(), "the box shows an icon and the text");
    QVERIFY2(!qts.icon.isEmpty() && !qts.text.isEmpty(), "Qt's box was read");
    QCOMPARE(ours.text.top(), ours.icon.top());
    QCOMPARE(ours.text.left() - ours.icon.right(), qts.text.left() - qts.icon.right());
    QCOMPARE(box.width(), reference.width());
    QCOMPARE(ours.text.height(), qts.text.height());  // as many lines

    const QRect screen = box.screen()->availableGeometry();
    QVERIFY2(box.width() <= screen.width() && box.height() <= screen.height(),
             qPrintable(QString("a %1x%2 box on a %3x%4 screen")
                            .arg(box.width()).arg(box.height())
                            .arg(screen.width()).arg(screen.height())));
    QCOMPARE(box.minimumSize(), box.maximumSize());  // a fixed size
    qInfo("%dx%d, text %dx%d", box.width(), box.height(), ours.text.width(), ours.text.height());
  }

 private:
  std::unique_ptr<FrmMain> window_;
  QFont desktopFont_;
};

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
