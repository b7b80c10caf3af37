#include "qtdialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "commands/commands.h"

namespace {

// The information message, whose text can be selected with the mouse or
// the keyboard and copied, as a Windows message box's can: the platform's
// Copy key (Ctrl+C) copies the selection, or the whole message, exactly as
// shown, when nothing is selected. OK has the focus, so Enter, Space and
// Escape dismiss it as before.
class InformationBox final : public QMessageBox {
 public:
  InformationBox(const QString& message, QWidget* parent)
      : QMessageBox(QMessageBox::Information,
                    toQString(termwise::applicationTitle), message,
                    QMessageBox::Ok, parent) {
    setTextInteractionFlags(Qt::TextSelectableByMouse |
                            Qt::TextSelectableByKeyboard);
    // A screen reader names the icon by what it means.
    if (auto* icon = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
      icon->setAccessibleName(QStringLiteral("Information"));
    }
    // The text can take the focus now; the box opens with it on OK.
    button(QMessageBox::Ok)->setFocus();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QGuiApplication::clipboard()->setText(
          label && label->hasSelectedText() ? label->selectedText() : text());
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
};

}  // namespace

std::u16string QtDialogs::askForText(std::u16string_view prompt) {
  // A fresh dialog each time, so no earlier answer is ever offered again.
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(toQString(termwise::applicationTitle));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setLabelText(toQString(prompt));
  dialog.setTextValue(QString());
  // Every prompt dialog is as wide as the widest prompt needs, so that it
  // keeps its size and place from one prompt of a command to the next.
  if (auto* label = dialog.findChild<QLabel*>()) {
    int widest = 0;
    for (const std::u16string_view text : termwise::commands::kPrompts) {
      label->setText(toQString(text));
      widest = std::max(widest, label->sizeHint().width());
    }
    label->setText(toQString(prompt));
    label->setMinimumWidth(widest);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdU16String();
}

void QtDialogs::showInformation(std::u16string_view message) {
  InformationBox box(toQString(message), parent_);
  box.exec();
}
