// The main window: its geometry, buttons, fonts, focus and icon.
#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtEndian>
#include <QtTest>

#include "dialog_driver.h"

class tst_FrmMain : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quietOffscreenWarnings(); }
  void init() { QVERIFY((window_ = showFrmMain())); }
  void cleanup() { window_.reset(); }

  void captionAndClientSize() {
    QCOMPARE(window_->windowTitle(), qs(ex::kWindowCaption));
    QCOMPARE(window_->size(), QSize(312, 130));
    QCOMPARE(window_->objectName(), QString("frmMain"));
    // Screen readers meet a window named by its caption.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window_.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), qs(ex::kWindowCaption));
    QCOMPARE(accessible->childCount(), 3);
  }

  void onlyTheThreeButtons() {
    const auto children =
        window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), 3);
    for (QWidget* child : children) QVERIFY(qobject_cast<QPushButton*>(child));
  }

  void buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("description");
    QTest::newRow("sum to last item")
        << "cmdType1" << qs(ex::kType1.caption) << QRect(56, 8, 201, 33)
        << qs(ex::kType1.description);
    QTest::newRow("sum of first items")
        << "cmdType2" << qs(ex::kType2.caption) << QRect(56, 48, 201, 33)
        << qs(ex::kType2.description);
    QTest::newRow("rule")
        << "cmdRuleMaker" << qs(ex::kRuleMaker.caption) << QRect(56, 88, 201, 33)
        << qs(ex::kRuleMaker.description);
  }
  void buttons() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(QString, description);
    auto* button = window_->findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), geometry);
    QVERIFY(!button->isDefault());
    QVERIFY(button->shortcut().isEmpty());

    const QFont font = button->font();
    QCOMPARE(font.families().value(0), QString("Comic Sans MS"));
    QCOMPARE(font.pointSize(), 12);
    QCOMPARE(font.weight(), QFont::Bold);
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
    QVERIFY(!font.strikeOut());
    // Where Comic Sans MS is missing, Comic Neue stands in for it.
    const QString shown = QFontInfo(font).family();
    QVERIFY2(shown == "Comic Sans MS" || shown == "Comic Neue",
             qPrintable("the buttons show " + shown));

    // Screen readers get the caption as the button's name, and what it
    // works out as its description.
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), caption);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QCOMPARE(accessible->role(), QAccessible::Button);

    // Making the window larger moves and resizes nothing.
    window_->resize(900, 700);
    QTRY_COMPARE(window_->size(), QSize(900, 700));
    QCOMPARE(button->geometry(), geometry);
  }

  void focusStartsOnFirstButtonAndTabFollowsTheButtons() {
    QCOMPARE(QApplication::focusWidget(), window_->cmdType1());
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window_->cmdType2());
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window_->cmdRuleMaker());
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window_->cmdType1());
    QTest::keyClick(window_.get(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window_->cmdRuleMaker());
  }

  // The focused button shows its focus frame from the start, as after a
  // Tab; the style draws it only for a focus that the keyboard moved.
  void focusFrameShownAtStart() {
    QStyleOptionButton option;
    option.initFrom(window_->cmdType1());
    QVERIFY(option.state & QStyle::State_HasFocus);
    QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
    // And the style draws it: without it the button looks different.
    const QImage framed = window_->cmdType1()->grab().toImage();
    window_->setAttribute(Qt::WA_KeyboardFocusChange, false);
    QVERIFY(window_->cmdType1()->grab().toImage() != framed);
  }

  // The designed size is the smallest; shrinking stops there.
  void smallestSizeIsTheDesignedOne() {
    QCOMPARE(window_->minimumSize(), QSize(312, 130));
    window_->resize(100, 40);
    QCOMPARE(window_->size(), QSize(312, 130));
  }

  void windowIconHasItsSizes() {
    const QList<QSize> sizes = window_->windowIcon().availableSizes();
    for (const int side : {16, 32}) {
      QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }
  }

  // The .ico file that Windows builds carry: exactly three images, 32x32
  // and 16x16 in 16 colours and 32x32 in two.
  void iconFileHasExactlyItsThreeImages() {
    QFile file(QStringLiteral(TERMWISE_ICON_DIR "/termwise.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const auto u16 = [&](int at) {
      return qFromLittleEndian<quint16>(data.constData() + at);
    };
    const auto u32 = [&](int at) {
      return qFromLittleEndian<quint32>(data.constData() + at);
    };
    QVERIFY(data.size() > 6);
    QCOMPARE(u16(0), quint16(0));
    QCOMPARE(u16(2), quint16(1));
    QCOMPARE(u16(4), quint16(3));
    const struct {
      int side, bits;
    } expected[] = {{32, 4}, {16, 4}, {32, 1}};
    for (int i = 0; i < 3; ++i) {
      const int entry = 6 + 16 * i;
      QCOMPARE(quint8(data[entry]), quint8(expected[i].side));
      QCOMPARE(quint8(data[entry + 1]), quint8(expected[i].side));
      QCOMPARE(u16(entry + 6), quint16(expected[i].bits));
      const quint32 size = u32(entry + 8);
      const quint32 offset = u32(entry + 12);
      QVERIFY(offset + size <= quint32(data.size()));
      // The image itself: a bitmap header of the same size and depth, its
      // height doubled for the mask.
      QCOMPARE(u32(offset), quint32(40));
      QCOMPARE(u32(offset + 4), quint32(expected[i].side));
      QCOMPARE(u32(offset + 8), quint32(2 * expected[i].side));
      QCOMPARE(u16(offset + 14), quint16(expected[i].bits));
      const int stride = ((expected[i].side * expected[i].bits + 31) / 32) * 4;
      const int maskStride = ((expected[i].side + 31) / 32) * 4;
      QCOMPARE(size, quint32(40 + 4 * (1 << expected[i].bits) +
                             expected[i].side * (stride + maskStride)));
    }
  }

 private:
  std::unique_ptr<FrmMain> window_;
};

QTEST_MAIN(tst_FrmMain)
#include "tst_frmmain.moc"
