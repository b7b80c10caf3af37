#include "qtdialogs.h"

#include <QInputDialog>
#include <QMessageBox>

std::u16string QtDialogs::askForText(std::u16string_view prompt) {
  // A fresh dialog each time, so no earlier answer is ever offered again.
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(toQString(termwise::applicationTitle));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setLabelText(toQString(prompt));
  dialog.setTextValue(QString());
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdU16String();
}

void QtDialogs::showInformation(std::u16string_view message) {
  QMessageBox box(QMessageBox::Information,
                  toQString(termwise::applicationTitle), toQString(message),
                  QMessageBox::Ok, parent_);
  box.exec();
}
