// The command dialogs as Qt's standard input dialog and message box, both
// modal to their parent window.
#pragma once

#include "runtime/dialogs.h"

class QWidget;

class QtDialogs final : public termwise::Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}

  std::u16string askForText(std::u16string_view prompt) override;
  void showInformation(std::u16string_view message) override;

 private:
  QWidget* parent_;
};
