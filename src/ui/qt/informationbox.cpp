#include "informationbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

#include "qtdialogs.h"
#include "runtime/dialogs.h"

namespace {

// Screen readers get the box as an alert, which they read out as it
// appears, as they do a Windows message box. The role is all they need:
// Qt's AT-SPI bridge passes no Alert event on.
QAccessibleInterface* accessibleInformationBox(const QString& className, QObject* object) {
  if (className == QLatin1String("InformationBox") && object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
  }
  return nullptr;
}

}  // namespace

// The text can be selected with the mouse and copied: the platform's Copy
// key (Ctrl+C) copies the selection, or the whole message, exactly as
// shown, when nothing is selected. The text never takes the focus, not
// even from a click, so OK keeps it and Enter, Space and Escape dismiss
// the box whatever was clicked.
InformationBox::InformationBox(const QString& message, QWidget* parent)
    : QDialog(parent),
      icon_(new QLabel(this)),
      text_(new QLabel(message, this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok, this)) {
  static const bool accessibleAsAnAlert = [] {
    QAccessible::installFactory(accessibleInformationBox);
    return true;
  }();
  Q_UNUSED(accessibleAsAnAlert);
  setWindowTitle(toQString(termwise::applicationTitle));
  icon_->setObjectName(QStringLiteral("icon"));
  text_->setObjectName(QStringLiteral("text"));
  buttons_->setObjectName(QStringLiteral("buttons"));

  const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                       .pixmap(side, side));
  icon_->setAccessibleName(QStringLiteral("Information"));
  icon_->setAlignment(Qt::AlignTop);

  text_->setTextFormat(Qt::PlainText);
  // Level with the icon's top, whatever the height of the icon's row.
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text_->setFocusPolicy(Qt::NoFocus);  // after the flags, which set it

  okButton()->setDefault(true);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);

  // Laid out as Qt's own message box: the icon, an indent of 7 px beside
  // the layout's spacing on either side of it, then the text, which has
  // the first of the icon's two rows, so that it takes only its own height;
  // the button below. The box's size is fixed as it is shown (fitToScreen).
  auto* layout = new QGridLayout(this);
  layout->addWidget(icon_, 0, 0, 2, 1, Qt::AlignTop);
  layout->addItem(new QSpacerItem(7, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1, 2, 1);
  layout->addWidget(text_, 0, 2);
  layout->addWidget(buttons_, 2, 0, 1, 3);
  layout->setColumnStretch(2, 1);  // the text's column takes the width
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  okButton()->setFocus();
}

void InformationBox::fitToScreen() {
  // The widths Qt's own message box keeps to: the text stays on one line
  // up to half the screen's width (at most 500 px), and wraps beyond it;
  // a box is never wider than the screen, nor than 1000 px on a large one.
  const QSize screen = this->screen()->availableGeometry().size();
  const int softLimit = std::min(screen.width() / 2, 500);
  const int hardLimit =
      screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000);
  text_->setWordWrap(false);
  int width = layout()->totalMinimumSize().width();
  if (width > softLimit) {
    text_->setWordWrap(true);
    width = std::min(std::max(softLimit, layout()->totalMinimumSize().width()), hardLimit);
  }
  const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                   : layout()->totalMinimumSize().height();
  setFixedSize(width, height);
}

void InformationBox::showEvent(QShowEvent* event) {
  fitToScreen();
  QDialog::showEvent(event);
}

QPushButton* InformationBox::okButton() const { return buttons_->button(QDialogButtonBox::Ok); }

void InformationBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(text_->hasSelectedText() ? text_->selectedText()
                                                                  : text_->text());
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
