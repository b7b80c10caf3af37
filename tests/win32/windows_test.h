// Helpers shared by the Win32 test programs, which run under Wine with
// GoogleTest.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// Polls `ready` every few milliseconds until it holds or `ms` have passed.
template <typename Ready>
bool waitUntil(Ready ready, DWORD ms = 10000) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (!ready()) {
    if (GetTickCount64() > end) return false;
    Sleep(5);
  }
  return true;
}

// The text of any window, also another process's control: WM_GETTEXT is
// carried across processes, GetWindowTextW is not.
inline std::wstring windowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG,
                           5000, &length)) {
    return L"<no answer>";
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(),
                      reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      5000, &copied);
  text.resize(copied);
  return text;
}

inline std::wstring className(HWND window) {
  wchar_t buffer[128] = {};
  GetClassNameW(window, buffer, 128);
  return buffer;
}

inline std::vector<HWND> children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM p) CALLBACK -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The core's UTF-16 texts, copied into a wide string of the test's own.
inline std::wstring toWstring(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

// Twips to pixels as Windows rounds (MulDiv: halves away from zero).
inline int pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }
