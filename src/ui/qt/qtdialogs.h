// The command dialogs as Qt's standard input dialog and the program's
// information box, both modal to their parent window.
#pragma once

#include <QString>

#include "runtime/dialogs.h"

class QWidget;

// A view of UTF-16 text as a QString; both hold the same code units.
inline QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()),
                 static_cast<qsizetype>(text.size()));
}

class QtDialogs final : public termwise::Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}

  std::u16string askForText(std::u16string_view prompt) override;
  void showInformation(std::u16string_view message) override;

 private:
  QWidget* parent_;
};
