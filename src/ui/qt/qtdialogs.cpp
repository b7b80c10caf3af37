#include "qtdialogs.h"

#include <QInputDialog>
#include <QLabel>

#include <algorithm>

#include "commands/commands.h"
#include "informationbox.h"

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
