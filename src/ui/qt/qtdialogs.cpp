#include "qtdialogs.h"

#include <QInputDialog>

#include <algorithm>

#include "informationbox.h"

std::u16string QtDialogs::askForText(std::u16string_view prompt) {
  // A fresh dialog each time, so no earlier answer is ever offered again.
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(toQString(termwise::applicationTitle));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setLabelText(toQString(prompt));
  dialog.setTextValue(QString());
  // As wide as the dialog is for the widest of the command's prompts, so
  // that it keeps its size and place from one prompt to the next.
  QSize size(0, 0);
  for (const std::u16string_view text : prompts_) {
    dialog.setLabelText(toQString(text));
    size = size.expandedTo(dialog.sizeHint());
  }
  dialog.setLabelText(toQString(prompt));
  dialog.resize(size.expandedTo(dialog.sizeHint()));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdU16String();
}

void QtDialogs::showInformation(std::u16string_view message) {
  InformationBox box(toQString(message), parent_);
  box.exec();
}
