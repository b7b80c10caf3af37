// The command dialogs on Win32: the prompt from the IDD_PROMPT template and
// the system message box, both modal to their owner window.
#pragma once

#include <windows.h>

#include "runtime/dialogs.h"

class Win32Dialogs final : public termwise::Dialogs {
 public:
  Win32Dialogs(HINSTANCE instance, HWND owner)
      : instance_(instance), owner_(owner) {}

  std::u16string askForText(std::u16string_view prompt) override;
  void showInformation(std::u16string_view message) override;

 private:
  HINSTANCE instance_;
  HWND owner_;
};

// A UTF-16 string's own units, borrowed for the W functions as they are
// (on Windows wchar_t and char16_t hold the same code units); valid while
// the string is.
inline const wchar_t* wideChars(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}
