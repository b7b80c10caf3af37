#include "frmmain.h"

#include <QFont>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QLocale>
#include <QPushButton>
#include <QRect>

#include "commands/commands.h"
#include "qtdialogs.h"
#include "termwise-icon.inc"

namespace {

// The window's layout, in twips (1/1440 inch).
constexpr int kClientWidth = 4680;
constexpr int kClientHeight = 1950;

struct ButtonPlace {
  int left, top, width, height;
};
constexpr ButtonPlace kType1{840, 120, 3015, 495};
constexpr ButtonPlace kType2{840, 720, 3015, 495};
constexpr ButtonPlace kRuleMaker{840, 1320, 3015, 495};

// Qt's geometry is in device-independent pixels, 96 to the inch; Qt itself
// scales them on high-density screens.
constexpr int twipsToPixels(int twips) { return twips * 96 / 1440; }

QRect toPixels(const ButtonPlace& place) {
  return QRect(twipsToPixels(place.left), twipsToPixels(place.top),
               twipsToPixels(place.width), twipsToPixels(place.height));
}

QFont buttonFont() {
  QFont font(QStringLiteral("Comic Sans MS"), 12, QFont::Bold);
  // Comic Sans MS is not part of Debian; Comic Neue is its closest free
  // relative there. The toolkit's default comes after both.
  font.setFamilies({QStringLiteral("Comic Sans MS"),
                    QStringLiteral("Comic Neue")});
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

QPushButton* makeButton(QWidget* parent, const char* name,
                        const QString& caption, const ButtonPlace& place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(toPixels(place));
  button->setFont(buttonFont());
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

// The icon's pixels are compiled in, so showing the window loads no image
// file and no image-format plugin.
QIcon applicationIcon() {
  QIcon icon;
  const auto add = [&icon](const unsigned int* pixels, int side) {
    const QImage image(reinterpret_cast<const uchar*>(pixels), side, side,
                       side * 4, QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(image));
  };
  add(kTermwiseIcon16, 16);
  add(kTermwiseIcon32, 32);
  return icon;
}

// The user's decimal separator, read for every run so that a locale
// change between runs is honoured.
std::u16string decimalSeparator() {
  return QLocale::system().decimalPoint().toStdU16String();
}

}  // namespace

FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Tovrin's A.S. sum calculator"));
  setWindowIcon(applicationIcon());
  resize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

  // Captions contain no '&', so none of them has an access key.
  cmdType1 = makeButton(this, "cmdType1", QStringLiteral("{4,6,...,14}"),
                        kType1);
  cmdType2 = makeButton(this, "cmdType2", QStringLiteral("{4,6,...,n}"),
                        kType2);
  cmdRuleMaker = makeButton(this, "cmdRuleMaker",
                            QStringLiteral("Tn=a+(n-1)d"), kRuleMaker);
  setTabOrder(cmdType1, cmdType2);
  setTabOrder(cmdType2, cmdRuleMaker);
  cmdType1->setFocus();

  // Outside a dialog a push button takes Space but not Enter; the window
  // passes Enter on to the focused button (auto-default buttons would take
  // it too, but would then make themselves the default button).
  for (QPushButton* button : {cmdType1, cmdType2, cmdRuleMaker}) {
    button->installEventFilter(this);
  }

  connect(cmdType1, &QPushButton::clicked, this, &FrmMain::runType1);
  connect(cmdType2, &QPushButton::clicked, this, &FrmMain::runType2);
  connect(cmdRuleMaker, &QPushButton::clicked, this, &FrmMain::runRuleMaker);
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

void FrmMain::runType1() {
  QtDialogs dialogs(this);
  termwise::commands::cmdType1(dialogs, decimalSeparator());
}

void FrmMain::runType2() {
  QtDialogs dialogs(this);
  termwise::commands::cmdType2(dialogs, decimalSeparator());
}

void FrmMain::runRuleMaker() {
  QtDialogs dialogs(this);
  termwise::commands::cmdRuleMaker(dialogs, decimalSeparator());
}
