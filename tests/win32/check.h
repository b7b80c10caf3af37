// A minimal check recorder for the Win32 test programs, which run under
// Wine with no test framework: each failed check prints its description,
// and the program ends with one "N passed, N failed" line and a non-zero
// status when anything failed.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

class Checks {
 public:
  bool expect(bool ok, const std::string& what) {
    if (ok) {
      ++passed_;
    } else {
      ++failed_;
      std::printf("FAIL: %s\n", what.c_str());
      std::fflush(stdout);
    }
    return ok;
  }

  bool equal(const std::wstring& got, const std::wstring& want,
             const std::string& what) {
    return expect(got == want,
                  what + ": got \"" + narrow(got) + "\", want \"" + narrow(want) + "\"");
  }

  template <typename T>
  bool equal(T got, T want, const std::string& what) {
    return expect(got == want, what + ": got " + std::to_string(got) +
                                   ", want " + std::to_string(want));
  }

  int failures() const { return failed_; }

  int finish() {
    std::printf("%d passed, %d failed\n", passed_, failed_);
    std::fflush(stdout);
    return failed_ == 0 ? 0 : 1;
  }

  static std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
      if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
      } else {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
        out += buffer;
      }
    }
    return out;
  }

 private:
  int passed_ = 0;
  int failed_ = 0;
};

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
