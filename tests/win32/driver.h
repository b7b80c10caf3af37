// What the driver's test files share: Termwise.exe started and found, its
// buttons by their rows in the window's table, keys as a user presses
// them, and a conversation with a command's dialogs from its button to its
// message.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "expected.h"
#include "frmmain.h"
#include "layout.h"
#include "resource.h"
#include "windows_test.h"

namespace termwise::driver {

// The Termwise.exe under test, as the command line names it.
std::wstring& termwiseExe();

namespace ex = termwise::expected;

inline const std::wstring kCaption = toWstring(ex::kWindowCaption);

namespace layout = termwise::layout;
static_assert(ex::describesEachRow(layout::kButtons),
              "every button of the window's table needs its row in tests/common/expected.h");
constexpr std::size_t kButtonCount = std::size(ex::kButtons);

// A button's row in the tables.
inline int rowOf(const ex::Button& button) { return static_cast<int>(&button - ex::kButtons); }
inline const int kType1 = rowOf(ex::kType1);
inline const int kType2 = rowOf(ex::kType2);
inline const int kRule = rowOf(ex::kRuleMaker);

inline const std::wstring kOutOfRange = toWstring(ex::kOutOfRange);

class Program {
 public:
  explicit Program(const std::wstring& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        0, nullptr, nullptr, &startup, &process_)) {
      return;
    }
    WaitForInputIdle(process_.hProcess, 10000);
    waitUntil([&] {
      EnumThreadWindows(process_.dwThreadId, findMain, reinterpret_cast<LPARAM>(this));
      return window != nullptr && IsWindowVisible(window);
    });
  }

  ~Program() {
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
      }
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  HWND button(int row) const { return GetDlgItem(window, buttonId(static_cast<std::size_t>(row))); }

  HWND focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(process_.dwThreadId, &info)) return nullptr;
    return info.hwndFocus;
  }

  // The visible dialog of the program's thread other than `previous`, or
  // nullptr once the program has ended or has had `ms` of idle time to
  // show one. Only the time in which the program's thread answers a
  // message counts: a thread busy for long (Wine shapes a pasted field of
  // 32,767 digits slowly, and a loaded machine makes that many seconds)
  // is waited for, while an idle program that shows nothing fails as soon
  // as on a quiet machine.
  HWND waitForDialog(HWND previous, DWORD ms = 10000) const {
    ULONGLONG idle = 0;
    for (;;) {
      if (HWND found = visibleDialog(previous)) return found;
      if (WaitForSingleObject(process_.hProcess, 0) != WAIT_TIMEOUT || idle > ms) return nullptr;
      const ULONGLONG start = GetTickCount64();
      Sleep(5);
      const ULONGLONG asked = GetTickCount64();
      DWORD_PTR ignored = 0;
      // Returns once the thread takes messages again (or has ended).
      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, INFINITE, &ignored);
      const ULONGLONG answered = GetTickCount64();
      idle += (asked - start) + std::min<ULONGLONG>(answered - asked, 5);
    }
  }

  bool waitForExit(DWORD ms, DWORD* code) const {
    if (WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(process_.hProcess, code);
    return true;
  }

  HANDLE processHandle() const { return process_.hProcess; }

  // The program's top-level windows and all their children.
  int windowCount() const {
    int count = 0;
    EnumThreadWindows(
        process_.dwThreadId,
        [](HWND w, LPARAM p) CALLBACK -> BOOL {
          auto* n = reinterpret_cast<int*>(p);
          ++*n;
          EnumChildWindows(
              w, [](HWND, LPARAM q) CALLBACK -> BOOL { return ++*reinterpret_cast<int*>(q), TRUE; },
              p);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  }

  HWND window = nullptr;

 private:
  HWND visibleDialog(HWND previous) const {
    struct Search {
      HWND previous;
      HWND found;
    } search{previous, nullptr};
    EnumThreadWindows(
        process_.dwThreadId,
        [](HWND w, LPARAM p) CALLBACK -> BOOL {
          auto* s = reinterpret_cast<Search*>(p);
          if (w != s->previous && IsWindowVisible(w) && className(w) == L"#32770") {
            s->found = w;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  static BOOL CALLBACK findMain(HWND w, LPARAM p) {
    auto* self = reinterpret_cast<Program*>(p);
    if (className(w) == L"TermwiseMain") {
      self->window = w;
      return FALSE;
    }
    return TRUE;
  }

  PROCESS_INFORMATION process_{};
};

// A window as a failure names it: its class and text.
inline std::string windowName(HWND window) {
  if (!window) return "no window";
  std::string name;
  for (const wchar_t c : className(window) + L" \"" + windowText(window) + L"\"") {
    name += c < 128 ? static_cast<char>(c) : '?';
  }
  return name;
}

inline RECT clientRectOf(HWND child, HWND parent) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

inline std::string describe(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

// Keys as a posted message: enough where the key's modifiers do not matter.
inline void postKey(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// Keys as the keyboard gives them, through the input queue of the window
// in front, so that the held modifiers are part of the keyboard state: a
// posted key carries none.
inline void pressKeys(HWND window, std::vector<WORD> held, WORD key) {
  // The keys go to the window in front once it is in front: Wine activates
  // another process's window in that process's own time, and keys sent
  // before would go to whatever was in front meanwhile.
  SetForegroundWindow(window);
  EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == window; }, 5000))
      << "the window came to the front for the keys (in front: "
      << windowName(GetForegroundWindow()) << ")";
  std::vector<INPUT> keys;
  const auto add = [&keys](WORD code, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = flags;
    keys.push_back(input);
  };
  for (WORD modifier : held) add(modifier, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  std::reverse(held.begin(), held.end());
  for (WORD modifier : held) add(modifier, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof keys[0]);
}

// The replies of every test layer (expected.h), as this driver gives them.
using ex::kCancelled;
using ex::kClosed;
using ex::pasted;
using ex::Reply;
using ex::typed;

// Text for the user to paste, NULs and all.
inline void putOnClipboard(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), copy);
  copy[text.size()] = L'\0';
  GlobalUnlock(memory);
  waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 5000);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

struct Conversation {
  const char* name;
  int button;  // its row
  std::vector<Reply> replies;
  std::wstring message;
};

// gtest prints a parameter's row by its name.
inline void PrintTo(const Conversation& c, std::ostream* out) { *out << c.name; }

inline std::string caseName(const char* name) {
  std::string out;
  for (const char* c = name; *c; ++c) {
    out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return out;
}

// Answers the command's prompts and reads its message; the command must
// already have been started.
inline void converse(const Program& program, const Conversation& c) {
  const auto& prompts = ex::kButtons[c.button].prompts;
  HWND previous = nullptr;
  for (std::size_t i = 0; i < std::size(prompts); ++i) {
    SCOPED_TRACE(::testing::Message() << c.name << ", prompt " << i + 1);
    HWND dialog = program.waitForDialog(previous);
    ASSERT_NE(dialog, nullptr) << "the prompt does not appear";
    previous = dialog;
    EXPECT_EQ(windowText(dialog), toWstring(ex::kTitle));
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_PROMPT_TEXT)), toWstring(prompts[i]));
    HWND field = GetDlgItem(dialog, IDC_PROMPT_ANSWER);
    EXPECT_EQ(className(field), L"Edit");
    EXPECT_EQ(windowText(field), L"") << "the field starts empty";
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), L"OK");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDCANCEL)), L"Cancel");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), program.window) << "owned by frmMain";
    EXPECT_FALSE(IsWindowEnabled(program.window)) << "frmMain takes no input meanwhile";
    const Reply& reply = c.replies[i];
    const std::wstring text = toWstring(reply.text);
    switch (reply.kind) {
      case Reply::Typed:
      case Reply::TypedThenCancelled:
      case Reply::TypedThenClosed:
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        break;
      case Reply::Pasted:
        putOnClipboard(text);
        SendMessageW(field, WM_PASTE, 0, 0);
        break;
      case Reply::Cancelled:
      case Reply::Closed:
        break;
    }
    switch (reply.kind) {
      case Reply::Typed:
      case Reply::Pasted:
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
      case Reply::Cancelled:
      case Reply::TypedThenCancelled:
        PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        break;
      case Reply::Closed:
      case Reply::TypedThenClosed:
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        break;
    }
  }

  SCOPED_TRACE(std::string(c.name) + ", message");
  HWND box = program.waitForDialog(previous);
  ASSERT_NE(box, nullptr) << "the message does not appear";
  EXPECT_EQ(windowText(box), toWstring(ex::kTitle));
  std::wstring text;
  int icons = 0;
  std::vector<HWND> buttons;
  for (HWND child : children(box)) {
    const std::wstring kind = className(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
      ++icons;
    } else if (kind == L"Static" && !windowText(child).empty()) {
      text = windowText(child);
    } else if (kind == L"Button") {
      buttons.push_back(child);
    }
  }
  EXPECT_EQ(text, c.message);
  EXPECT_EQ(icons, 1) << "the message shows an icon";
  EXPECT_EQ(buttons.size(), 1u);
  if (buttons.size() == 1) {
    EXPECT_EQ(GetDlgCtrlID(buttons[0]), IDOK);
    EXPECT_EQ(windowText(buttons[0]), L"OK");
  }
  EXPECT_EQ(GetWindow(box, GW_OWNER), program.window) << "owned by frmMain";
  PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(box) && IsWindowEnabled(program.window); }))
      << "dismissed, frmMain usable again";
}

// Clicks the conversation's button and has the conversation.
inline void run(const Program& program, const Conversation& c) {
  PostMessageW(program.button(c.button), BM_CLICK, 0, 0);
  converse(program, c);
}

// The conversations of a table that every layer shares, as this driver
// has them.
inline std::vector<Conversation> asDriven(const std::vector<ex::Conversation>& shared) {
  std::vector<Conversation> rows;
  for (const ex::Conversation& c : shared) {
    rows.push_back({c.name, rowOf(*c.button), c.replies, toWstring(c.message)});
  }
  return rows;
}

inline Conversation sumToLastItem(const char* name) {
  return {name, kType1, {typed(u"4"), typed(u"6"), typed(u"14")}, toWstring(ex::sumToLastItemMessage(54))};
}

inline void expectClosingEndsTheProgram(const Program& program) {
  PostMessageW(program.window, WM_CLOSE, 0, 0);
  DWORD code = 1;
  EXPECT_TRUE(program.waitForExit(10000, &code)) << "closing the window ends the program";
  EXPECT_EQ(code, 0u) << "exit status";
}

// Each test gets Termwise.exe started afresh, its window shown.
class Started : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(program.window, nullptr) << "the main window appears"; }
  Program program{termwiseExe()};
};

template <typename Row>
class StartedWith : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ASSERT_NE(program.window, nullptr) << "the main window appears"; }
  Program program{termwiseExe()};
};

}  // namespace termwise::driver
