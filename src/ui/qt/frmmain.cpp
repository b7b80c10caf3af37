#include "frmmain.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

#include <string_view>

#include "layout.h"
#include "qtdialogs.h"
#include "termwise-icon.inc"

namespace {

using termwise::layout::twipsToPixels;

// Qt's geometry is in device-independent pixels, 96 to the inch; Qt itself
// scales them on high-density screens.
constexpr int kLogicalDpi = 96;

int pixels(int twips) { return twipsToPixels(twips, kLogicalDpi); }

QFont buttonFont() {
  using namespace termwise::layout;
  QFont font(toQString(kFontFace), kFontPoints, kFontWeight);
  font.setFamilies({toQString(kFontFace), toQString(kFallbackFontFace)});
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

// The icon's pixels are compiled in, so showing the window loads no image
// file and no image-format plugin.
QIcon applicationIcon() {
  QIcon icon;
  const auto add = [&icon](const unsigned int* argb, int side) {
    const QImage image(reinterpret_cast<const uchar*>(argb), side, side,
                       side * 4, QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(image));
  };
  add(kTermwiseIcon16, 16);
  add(kTermwiseIcon32, 32);
  return icon;
}

// Screen readers meet the window as a window (a frame, on Linux) named by
// its caption; a plain QWidget would pass for a mere part of one.
QAccessibleInterface* accessibleFrmMain(const QString& className, QObject* object) {
  if (className == QLatin1String("FrmMain") && object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}

// The user's decimal separator, as the system locale gives it.
std::u16string decimalSeparator() {
  return QLocale::system().decimalPoint().toStdU16String();
}

}  // namespace

FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
  using namespace termwise::layout;
  static const bool accessibleAsAWindow = [] {
    QAccessible::installFactory(accessibleFrmMain);
    return true;
  }();
  Q_UNUSED(accessibleAsAWindow);
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(toQString(kCaption));
  setWindowIcon(applicationIcon());
  resize(pixels(kClientWidth), pixels(kClientHeight));
  // The designed size is the smallest, so the buttons are never cut off; a
  // larger window moves nothing.
  setMinimumSize(size());

  const QFont font = buttonFont();
  QPushButton* previous = nullptr;
  for (const Button& entry : kButtons) {
    auto* button = new QPushButton(toQString(entry.caption), this);
    button->setObjectName(QLatin1String(entry.name));
    button->setAccessibleDescription(toQString(entry.description));
    button->setGeometry(pixels(entry.place.left), pixels(entry.place.top),
                        pixels(entry.place.width), pixels(entry.place.height));
    button->setFont(font);
    // Outside a dialog a push button takes Space but not Enter; the window
    // passes Enter on to the focused button (auto-default buttons would
    // take it too, but would then make themselves the default button).
    button->installEventFilter(this);
    // The command runs to its end inside the click; its dialogs are modal
    // to this window, so no second command can start meanwhile. A command
    // handles its own failures (StepFailure); anything else it throws, such
    // as an allocation that failed, ends it here, as quietly as any
    // failure: it must not reach Qt's event loop, which cannot carry it.
    connect(button, &QPushButton::clicked, this, [this, &entry] {
      try {
        QtDialogs dialogs(this, entry.prompts);
        entry.run(dialogs, decimalSeparator());
      } catch (...) {
      }
    });
    if (previous) {
      setTabOrder(previous, button);
    } else {
      button->setFocus();  // the first button has the focus at start
    }
    previous = button;
  }
}

void FrmMain::showEvent(QShowEvent* event) {
  // Qt draws the focus frame only after the keyboard has moved the focus,
  // and showing a window forgets any earlier move. The window starts as if
  // the keyboard had just moved it, so a keyboard user sees from the start
  // which button Enter and Space will run.
  setAttribute(Qt::WA_KeyboardFocusChange);
  QWidget::showEvent(event);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == 0;
    if (enter && plain) {
      if (auto* button = qobject_cast<QPushButton*>(watched)) {
        button->click();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}
