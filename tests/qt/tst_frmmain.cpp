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
    QCOMPARE(window_->windowTitle(), toQString(ex::kWindowCaption));
    QCOMPARE(window_->size(), clientSize());
    QCOMPARE(window_->objectName(), QString("frmMain"));
    // Screen readers meet a window named by its caption.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window_.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), toQString(ex::kWindowCaption));
    QCOMPARE(accessible->childCount(), int(std::size(ex::kButtons)));
  }

  // The buttons users are told of, and nothing else.
  void onlyItsButtons() {
    const auto children =
        window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), qsizetype(std::size(ex::kButtons)));
    for (QWidget* child : children) QVERIFY(qobject_cast<QPushButton*>(child));
  }

  void buttons_data() { addARowForEachButton(); }
  void buttons() {
    QFETCH(int, index);
    const ex::Button& described = ex::kButtons[index];
    const QString caption = toQString(described.caption);
    const QRect geometry = placeOf(std::size_t(index));
    auto* button = buttonOf(window_.get(), described);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), geometry);
    QVERIFY(window_->rect().contains(button->geometry()));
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
    QCOMPARE(accessible->text(QAccessible::Description), toQString(described.description));
    QCOMPARE(accessible->role(), QAccessible::Button);

    // Making the window larger moves and resizes nothing.
    window_->resize(900, 700);
    QTRY_COMPARE(window_->size(), QSize(900, 700));
    QCOMPARE(button->geometry(), geometry);
  }

  // Tab goes down the buttons in the table's order and wraps round;
  // Shift+Tab goes back.
  void focusStartsOnFirstButtonAndTabFollowsTheButtons() {
    const ex::Button& first = ex::kButtons[0];
    const ex::Button& last = ex::kButtons[std::size(ex::kButtons) - 1];
    QCOMPARE(QApplication::focusWidget(), buttonOf(window_.get(), first));
    for (std::size_t i = 1; i <= std::size(ex::kButtons); ++i) {
      QTest::keyClick(window_.get(), Qt::Key_Tab);
      const ex::Button& next = ex::kButtons[i % std::size(ex::kButtons)];
      QVERIFY2(QApplication::focusWidget() == buttonOf(window_.get(), next),
               qPrintable(QString("Tab %1 reaches %2").arg(i).arg(next.name)));
    }
    QTest::keyClick(window_.get(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), buttonOf(window_.get(), last));
  }

  // The focused button shows its focus frame from the start, as after a
  // Tab; the style draws it only for a focus that the keyboard moved.
  void focusFrameShownAtStart() {
    QStyleOptionButton option;
    option.initFrom(buttonOf(window_.get(), ex::kType1));
    QVERIFY(option.state & QStyle::State_HasFocus);
    QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
    // And the style draws it: without it the button looks different.
    const QImage framed = buttonOf(window_.get(), ex::kType1)->grab().toImage();
    window_->setAttribute(Qt::WA_KeyboardFocusChange, false);
    QVERIFY(buttonOf(window_.get(), ex::kType1)->grab().toImage() != framed);
  }

  // The designed size is the smallest; shrinking stops there.
  void smallestSizeIsTheDesignedOne() {
    QCOMPARE(window_->minimumSize(), clientSize());
    window_->resize(100, 40);
    QCOMPARE(window_->size(), clientSize());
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
