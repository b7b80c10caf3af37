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
#include <QStyle>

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

  const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                       .pixmap(side, side));
  icon_->setAccessibleName(QStringLiteral("Information"));
  icon_->setAlignment(Qt::AlignTop);

  text_->setTextFormat(Qt::PlainText);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text_->setFocusPolicy(Qt::NoFocus);  // after the flags, which set it

  okButton()->setDefault(true);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(icon_, 0, 0, Qt::AlignTop);
  layout->addWidget(text_, 0, 1);
  layout->addWidget(buttons_, 1, 0, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  okButton()->setFocus();
}

QString InformationBox::text() const { return text_->text(); }

QPushButton* InformationBox::okButton() const { return buttons_->button(QDialogButtonBox::Ok); }

void InformationBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(text_->hasSelectedText() ? text_->selectedText()
                                                                  : text());
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
