// The command dialogs as Qt's standard input dialog and the program's
// information box, both modal to their parent window.
#pragma once

#include <QString>

#include <span>
#include <string_view>

#include "runtime/dialogs.h"

class QWidget;

// UTF-16 text as a QString, copied: both hold the same code units.
inline QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()),
                 static_cast<qsizetype>(text.size()));
}

class QtDialogs final : public termwise::Dialogs {
 public:
  // `prompts` are all that the command will ask: each prompt dialog is wide
  // enough for the widest, so that it keeps its size and place from one
  // prompt to the next.
  QtDialogs(QWidget* parent, std::span<const std::u16string_view> prompts)
      : parent_(parent), prompts_(prompts) {}

  std::u16string askForText(std::u16string_view prompt) override;
  void showInformation(std::u16string_view message) override;

 private:
  QWidget* parent_;
  std::span<const std::u16string_view> prompts_;
};
