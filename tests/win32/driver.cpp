// Starts Termwise.exe and checks it from outside the process, as a user
// (or a screen reader) would see it: the window, its buttons, each command
// through its dialogs, and the executable's resources. The buttons' font
// and the window's icons are only readable inside the process that owns
// them; inprocess.cpp checks those.
//
// Usage: termwise_driver [--comma-locale | --long | --window | --smoke] PATH-TO-Termwise.exe
//   --comma-locale  only the checks for a user locale with a comma separator
//   --long          only the long session
//   --window        only the window, its buttons, focus and closing
//   --smoke         the window, one command and closing: for an installed copy
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "check.h"

namespace {

constexpr wchar_t kCaption[] = L"Tovrin's A.S. sum calculator";
constexpr int kButtonIds[] = {1001, 1002, 1003};

struct ExpectedButton {
  const char* name;
  int id;
  const wchar_t* caption;
  RECT twips;  // left, top, right, bottom
};
const ExpectedButton kButtons[] = {
    {"cmdType1", 1001, L"{4,6,...,14}", {840, 120, 840 + 3015, 120 + 495}},
    {"cmdType2", 1002, L"{4,6,...,n}", {840, 720, 840 + 3015, 720 + 495}},
    {"cmdRuleMaker", 1003, L"Tn=a+(n-1)d", {840, 1320, 840 + 3015, 1320 + 495}},
};

int pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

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

  HWND button(int index) const { return GetDlgItem(window, kButtonIds[index]); }

  HWND focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(process_.dwThreadId, &info)) return nullptr;
    return info.hwndFocus;
  }

  // The visible dialog of the program's thread other than `previous`.
  HWND waitForDialog(HWND previous) const {
    HWND found = nullptr;
    waitUntil([&] {
      found = nullptr;
      struct Search {
        HWND previous;
        HWND* found;
      } search{previous, &found};
      EnumThreadWindows(
          process_.dwThreadId,
          [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (w != s->previous && IsWindowVisible(w) && className(w) == L"#32770") {
              *s->found = w;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      return found != nullptr;
    });
    return found;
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
        [](HWND w, LPARAM p) -> BOOL {
          auto* n = reinterpret_cast<int*>(p);
          ++*n;
          EnumChildWindows(
              w, [](HWND, LPARAM q) -> BOOL { return ++*reinterpret_cast<int*>(q), TRUE; }, p);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  }

  HWND window = nullptr;

 private:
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

std::vector<HWND> children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

RECT clientRectOf(HWND child, HWND parent) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::string describe(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

void checkWindow(Checks& checks, const Program& program) {
  HWND main = program.window;
  if (!checks.expect(main != nullptr, "the main window appears")) return;
  checks.equal(windowText(main), std::wstring(kCaption), "caption");
  checks.expect(GetMenu(main) == nullptr, "no menu");
  // The screen's dpi, which the window was laid out for (Wine answers 96
  // when asked for another process's window's dpi, whatever it is).
  const UINT dpi = GetDpiForSystem();
  RECT client{};
  GetClientRect(main, &client);
  checks.equal(static_cast<int>(client.right), pixels(4680, dpi), "client width");
  checks.equal(static_cast<int>(client.bottom), pixels(1950, dpi), "client height");

  checks.equal(static_cast<int>(children(main).size()), 3, "controls in the window");
  for (const ExpectedButton& expected : kButtons) {
    const std::string name = expected.name;
    HWND button = GetDlgItem(main, expected.id);
    if (!checks.expect(button != nullptr, name + " exists")) continue;
    checks.equal(className(button), std::wstring(L"Button"), name + " class");
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    checks.expect((style & BS_TYPEMASK) == BS_PUSHBUTTON,
                  name + " is a plain push button, not a default one");
    checks.expect((style & WS_TABSTOP) != 0, name + " is a tab stop");
    checks.equal(windowText(button), std::wstring(expected.caption), name + " caption");
    const RECT want{pixels(expected.twips.left, dpi), pixels(expected.twips.top, dpi),
                    pixels(expected.twips.right, dpi), pixels(expected.twips.bottom, dpi)};
    const RECT got = clientRectOf(button, main);
    checks.expect(EqualRect(&got, &want),
                  name + " rectangle " + describe(got) + ", want " + describe(want));
  }

  // Resizing the window moves and resizes nothing.
  std::vector<RECT> before;
  for (int i = 0; i < 3; ++i) before.push_back(clientRectOf(program.button(i), main));
  SetWindowPos(main, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  waitUntil([&] {
    RECT r{};
    GetClientRect(main, &r);
    return r.right > client.right;
  }, 3000);
  for (int i = 0; i < 3; ++i) {
    const RECT after = clientRectOf(program.button(i), main);
    checks.expect(EqualRect(&after, &before[i]),
                  std::string(kButtons[i].name) + " unmoved by a resize");
  }

  // The designed size is the smallest: shrinking stops there.
  SetWindowPos(main, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  waitUntil([&] {
    RECT r{};
    GetClientRect(main, &r);
    return r.right <= client.right;
  }, 3000);
  RECT shrunk{};
  GetClientRect(main, &shrunk);
  checks.equal(static_cast<int>(shrunk.right), static_cast<int>(client.right),
               "client width after shrinking");
  checks.equal(static_cast<int>(shrunk.bottom), static_cast<int>(client.bottom),
               "client height after shrinking");
}

void pressKey(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void checkFocusAndTabs(Checks& checks, const Program& program) {
  checks.expect(waitUntil([&] { return program.focus() == program.button(0); }, 5000),
                "focus on cmdType1 at start");
  // Tab moves through the buttons in order and wraps around.
  for (int step = 1; step <= 3; ++step) {
    pressKey(program.focus(), VK_TAB);
    const HWND want = program.button(step % 3);
    checks.expect(waitUntil([&] { return program.focus() == want; }, 3000),
                  "Tab number " + std::to_string(step) + " reaches " + kButtons[step % 3].name);
  }
}

// What the user does in a prompt.
struct Reply {
  enum Kind { Type, Paste, Cancel, Close } kind;
  std::wstring text;
};
Reply typed(const std::wstring& text) { return {Reply::Type, text}; }
Reply pasted(const std::wstring& text) { return {Reply::Paste, text}; }
const Reply kCancelled{Reply::Cancel, {}};
const Reply kClosed{Reply::Close, {}};

// Text for the user to paste, NULs and all.
void putOnClipboard(const std::wstring& text) {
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
  int button;  // index into kButtons
  std::vector<Reply> replies;
  std::vector<std::wstring> prompts;
  std::wstring message;
};

// Answers the command's prompts and reads its message; the command must
// already have been started.
void converse(Checks& checks, const Program& program, const Conversation& c) {
  const std::string name = c.name;
  HWND previous = nullptr;
  for (std::size_t i = 0; i < c.prompts.size(); ++i) {
    const std::string step = name + ", prompt " + std::to_string(i + 1);
    HWND dialog = program.waitForDialog(previous);
    if (!checks.expect(dialog != nullptr, step + " appears")) return;
    previous = dialog;
    checks.equal(windowText(dialog), std::wstring(L"Termwise"), step + " title");
    checks.equal(windowText(GetDlgItem(dialog, 101)), c.prompts[i], step + " text");
    HWND field = GetDlgItem(dialog, 102);
    checks.equal(className(field), std::wstring(L"Edit"), step + " has a text field");
    checks.equal(windowText(field), std::wstring(), step + " field starts empty");
    checks.equal(windowText(GetDlgItem(dialog, IDOK)), std::wstring(L"OK"), step + " OK");
    checks.equal(windowText(GetDlgItem(dialog, IDCANCEL)), std::wstring(L"Cancel"),
                 step + " Cancel");
    checks.expect(GetWindow(dialog, GW_OWNER) == program.window, step + " owned by frmMain");
    checks.expect(!IsWindowEnabled(program.window), step + " keeps frmMain from input");
    const Reply& reply = c.replies[i];
    switch (reply.kind) {
      case Reply::Type:
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(reply.text.c_str()));
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
      case Reply::Paste:
        putOnClipboard(reply.text);
        SendMessageW(field, WM_PASTE, 0, 0);
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
      case Reply::Cancel:
        PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        break;
      case Reply::Close:
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        break;
    }
  }

  const std::string step = name + ", message";
  HWND box = program.waitForDialog(previous);
  if (!checks.expect(box != nullptr, step + " appears")) return;
  checks.equal(windowText(box), std::wstring(L"Termwise"), step + " title");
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
  checks.equal(text, c.message, step + " text");
  checks.equal(icons, 1, step + " shows an icon");
  if (checks.equal(static_cast<int>(buttons.size()), 1, step + " buttons")) {
    checks.equal(GetDlgCtrlID(buttons[0]), IDOK, step + " button is OK");
    checks.equal(windowText(buttons[0]), std::wstring(L"OK"), step + " button text");
  }
  checks.expect(GetWindow(box, GW_OWNER) == program.window, step + " owned by frmMain");
  PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  checks.expect(waitUntil([&] { return !IsWindow(box) && IsWindowEnabled(program.window); }),
                step + " dismissed, frmMain usable again");
}

void checkCommands(Checks& checks, const Program& program) {
  const std::wstring first = L"Type first item in the sequence";
  const std::wstring second = L"Type second item in the sequence";
  const std::wstring third = L"Type third item in the sequence";
  const std::wstring last = L"Type last item in the sequence";
  const std::wstring index = L"Type last item index in the sequence";
  const std::wstring outOfRange = L"The sum can't be worked out: the numbers are out of range";
  const Conversation conversations[] = {
      {"rule, falling", 2, {typed(L"10"), typed(L"7"), typed(L"4")}, {first, second, third},
       L"The rule is: 10+(n-1)-3"},
      {"rule, not arithmetic", 2, {typed(L"1"), typed(L"2"), typed(L"4")},
       {first, second, third}, L"Sequence is not A.S."},
      {"rule, cancel and close count as 0", 2, {kCancelled, kClosed, typed(L"abc")},
       {first, second, third}, L"The rule is: 0+(n-1)0"},
      {"sum to last item", 0, {typed(L"4"), typed(L"6"), typed(L"14")},
       {first, second, last}, L"The sum is = 54"},
      {"sum to last item, rounded count", 0, {typed(L" 4 "), typed(L"6"), typed(L"17")},
       {first, second, last}, L"The sum is = 88"},
      {"sum to last item, too large", 0, {typed(L"1"), typed(L"2"), typed(L"100000")},
       {first, second, last}, outOfRange},
      {"sum to last item, equal items", 0, {typed(L"3"), typed(L"3"), typed(L"9")},
       {first, second, last},
       L"The sum can't be worked out: the first and second items are equal"},
      {"sum of first items", 1, {typed(L"4"), typed(L"6"), typed(L"5")},
       {first, second, index}, L"The sum = 5 = 40"},
      {"sum of first items, fractions", 1, {typed(L"2.5"), typed(L"3.5"), typed(L"4")},
       {first, second, index}, L"The sum = 4 = 20"},
      {"sum of first items, all cancelled", 1, {kCancelled, kCancelled, kCancelled},
       {first, second, index}, L"The sum = 0 = 0"},
      {"sum of first items, count overflows", 1,
       {typed(L"4"), typed(L"6"), typed(L"-2147483648")}, {first, second, index}, outOfRange},
  };
  for (const Conversation& c : conversations) {
    PostMessageW(program.button(c.button), BM_CLICK, 0, 0);
    converse(checks, program, c);
  }
}

void checkClose(Checks& checks, const Program& program);

const std::wstring kFirst = L"Type first item in the sequence";
const std::wstring kSecond = L"Type second item in the sequence";
const std::wstring kLast = L"Type last item in the sequence";
const std::wstring kIndex = L"Type last item index in the sequence";

Conversation sumToLastItem(const char* name) {
  return {name, 0, {typed(L"4"), typed(L"6"), typed(L"14")}, {kFirst, kSecond, kLast},
          L"The sum is = 54"};
}

// Pasted answers no one should give. The count of {4,6,...,n} shows the
// value that was read (4, 6, ... to n items sum to n(n+3)), so 0 means
// "not a number". A single-line edit pastes only up to the first line
// break, and the clipboard's text ends at a NUL.
void checkHostileAnswers(Checks& checks, const Program& program) {
  constexpr std::size_t kFull = 32767;  // the field's limit
  const struct {
    const char* name;
    std::wstring answer;
    std::wstring message;
  } rows[] = {
      {"full length of nines", std::wstring(kFull, L'9'), L"The sum = 0 = 0"},
      {"full length, zeros then 7", std::wstring(kFull - 1, L'0') + L"7", L"The sum = 7 = 70"},
      {"longer than the field", std::wstring(kFull - 1, L'0') + L"78", L"The sum = 7 = 70"},
      {"full length of blanks", std::wstring(kFull, L' '), L"The sum = 0 = 0"},
      {"full length of letters", std::wstring(kFull, L'x'), L"The sum = 0 = 0"},
      {"line break inside", L"1\n2", L"The sum = 1 = 4"},
      {"line break after", L"12\r\n", L"The sum = 12 = 180"},
      {"NUL inside", std::wstring(L"1\0" L"2", 3), L"The sum = 1 = 4"},
      {"lone high surrogate", L"5\xD800", L"The sum = 0 = 0"},
      {"lone low surrogate", L"\xDC00" L"5", L"The sum = 0 = 0"},
      {"Arabic-Indic digits", L"\x0663\x0664", L"The sum = 0 = 0"},
      {"full-width digits", L"\xFF13\xFF14", L"The sum = 0 = 0"},
      {"right-to-left mark", L"\x200F" L"5", L"The sum = 0 = 0"},
      {"no-break spaces around", L"\x00A0" L"5\x00A0", L"The sum = 5 = 40"},
  };
  for (const auto& row : rows) {
    PostMessageW(program.button(1), BM_CLICK, 0, 0);
    converse(checks, program,
             {row.name, 1, {typed(L"4"), typed(L"6"), pasted(row.answer)},
              {kFirst, kSecond, kIndex}, row.message});
  }
  // Still usable afterwards.
  PostMessageW(program.button(0), BM_CLICK, 0, 0);
  converse(checks, program,
           {"after the hostile answers", 0, {typed(L"4"), typed(L"6"), typed(L"14")},
            {kFirst, kSecond, kLast}, L"The sum is = 54"});
}

// Each command 200 times in one process: its memory after the first 20
// rounds and after the last must not differ by 1 MiB or more, and its GDI
// and USER object counts must not change where Wine reports them.
void checkLongSession(Checks& checks, const Program& program) {
  constexpr int kRounds = 200;
  constexpr int kWarmUp = 20;
  const Conversation runs[] = {
      {"long session, sum to last item", 0, {typed(L"4"), typed(L"6"), typed(L"14")},
       {kFirst, kSecond, kLast}, L"The sum is = 54"},
      {"long session, sum of first items", 1, {typed(L"4"), kCancelled, typed(L"abc")},
       {kFirst, kSecond, kIndex}, L"The sum = 0 = 0"},
      {"long session, rule", 2, {typed(L"10"), typed(L"7"), kClosed},
       {kFirst, kSecond, L"Type third item in the sequence"}, L"Sequence is not A.S."},
  };
  struct Reading {
    SIZE_T privateBytes = 0;
    DWORD gdi = 0, user = 0;
    int windows = 0;  // the program's windows, counted where Wine counts no objects
    HFONT font = nullptr;
  };
  const auto read = [&] {
    Reading r;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(program.processHandle(), &counters, sizeof counters)) {
      r.privateBytes = counters.PagefileUsage;
    }
    r.gdi = GetGuiResources(program.processHandle(), GR_GDIOBJECTS);
    r.user = GetGuiResources(program.processHandle(), GR_USEROBJECTS);
    r.windows = program.windowCount();
    r.font = reinterpret_cast<HFONT>(SendMessageW(program.button(0), WM_GETFONT, 0, 0));
    return r;
  };
  Reading early;
  Checks quiet;  // the rounds' own checks are counted once each, below
  for (int round = 1; round <= kRounds; ++round) {
    for (const Conversation& run : runs) {
      PostMessageW(program.button(run.button), BM_CLICK, 0, 0);
      converse(quiet, program, run);
    }
    if (round == kWarmUp) early = read();
  }
  const Reading late = read();
  checks.equal(quiet.failures(), 0, "failed checks in the long session");
  std::printf("long session: private bytes %llu -> %llu, GDI objects %lu -> %lu, "
              "USER objects %lu -> %lu, windows %d -> %d\n",
              static_cast<unsigned long long>(early.privateBytes),
              static_cast<unsigned long long>(late.privateBytes), early.gdi, late.gdi,
              early.user, late.user, early.windows, late.windows);
  if (checks.expect(early.privateBytes > 0, "the process's memory can be read")) {
    checks.expect(late.privateBytes < early.privateBytes + 1024 * 1024,
                  "memory grew by less than 1 MiB");
  }
  checks.equal(static_cast<unsigned long>(late.gdi), static_cast<unsigned long>(early.gdi),
               "GDI objects");
  checks.equal(late.windows, early.windows, "windows of the program, dialogs all gone");
  checks.expect(late.font == early.font, "the buttons keep their one font");
  checks.equal(static_cast<unsigned long>(late.user), static_cast<unsigned long>(early.user),
               "USER objects");
}

// Shift+Tab as the keyboard gives it: a posted Tab carries no Shift state,
// so this goes through the input queue of the window in front.
void pressShiftTab(HWND window) {
  SetForegroundWindow(window);
  INPUT keys[4] = {};
  const WORD sequence[4][2] = {{VK_SHIFT, 0}, {VK_TAB, 0}, {VK_TAB, KEYEVENTF_KEYUP},
                               {VK_SHIFT, KEYEVENTF_KEYUP}};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = sequence[i][0];
    keys[i].ki.dwFlags = sequence[i][1];
  }
  SendInput(4, keys, sizeof keys[0]);
}

// No button is ever the default button, whichever way the focus moves:
// Tab, a click, the end of a command, Shift+Tab, or the dialog manager's
// own request to make a button the default one.
void checkNoDefaultButton(Checks& checks, const Program& program) {
  const auto allPlain = [&](const std::string& after) {
    for (int i = 0; i < 3; ++i) {
      const LONG style = GetWindowLongW(program.button(i), GWL_STYLE);
      checks.equal(static_cast<int>(style & BS_TYPEMASK), static_cast<int>(BS_PUSHBUTTON),
                   std::string(kButtons[i].name) + " style after " + after);
    }
  };
  const auto focusReaches = [&](int index, const std::string& after) {
    checks.expect(waitUntil([&] { return program.focus() == program.button(index); }, 3000),
                  after + " puts the focus on " + kButtons[index].name);
  };
  focusReaches(0, "starting");
  pressKey(program.focus(), VK_TAB);
  focusReaches(1, "Tab");
  allPlain("Tab");
  pressKey(program.focus(), VK_TAB);
  focusReaches(2, "Tab, Tab");
  allPlain("Tab, Tab");
  // What the dialog manager sends a button that Tab reaches.
  SendMessageW(program.button(2), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  allPlain("a request to be the default button");
  PostMessageW(program.button(0), BM_CLICK, 0, 0);
  converse(checks, program, sumToLastItem("after Tab, Tab and a click"));
  focusReaches(0, "a click and a command");
  allPlain("a click and a command");
  pressShiftTab(program.window);
  focusReaches(2, "Shift+Tab");
  allPlain("Shift+Tab");
}

// Run with a user locale whose decimal separator is a comma.
void checkCommaLocale(Checks& checks, const std::wstring& exe) {
  wchar_t separator[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  if (!checks.equal(std::wstring(separator), std::wstring(L","),
                    "the user locale's decimal separator")) {
    return;
  }
  Program program(exe);
  if (!checks.expect(program.window != nullptr, "the main window appears")) return;
  const Conversation rows[] = {
      {"comma fractions are rounded", 1, {typed(L"2,5"), typed(L"3,5"), typed(L"4")},
       {kFirst, kSecond, kIndex}, L"The sum = 4 = 20"},
      {"a point is not a number", 1, {typed(L"2.5"), typed(L"4"), typed(L"3")},
       {kFirst, kSecond, kIndex}, L"The sum = 3 = 12"},
      {"comma count rounds to even", 1, {typed(L"1"), typed(L"2"), typed(L"2,5")},
       {kFirst, kSecond, kIndex}, L"The sum = 2 = 3"},
  };
  for (const Conversation& row : rows) {
    PostMessageW(program.button(row.button), BM_CLICK, 0, 0);
    converse(checks, program, row);
  }
  checkClose(checks, program);
}

void checkKeyboardStart(Checks& checks, const std::wstring& exe) {
  const struct {
    const char* name;
    WPARAM key;
  } keys[] = {{"Space", VK_SPACE}, {"Enter", VK_RETURN}};
  for (const auto& key : keys) {
    Program program(exe);
    if (!checks.expect(program.window != nullptr, std::string(key.name) + ": window")) continue;
    waitUntil([&] { return program.focus() == program.button(0); }, 5000);
    pressKey(program.focus(), key.key);
    converse(checks, program,
             {key.name, 0, {typed(L"4"), typed(L"6"), typed(L"14")},
              {L"Type first item in the sequence", L"Type second item in the sequence",
               L"Type last item in the sequence"},
              L"The sum is = 54"});
  }
}

void checkClose(Checks& checks, const Program& program) {
  PostMessageW(program.window, WM_CLOSE, 0, 0);
  DWORD code = 1;
  checks.expect(program.waitForExit(10000, &code), "closing the window ends the program");
  checks.equal(static_cast<int>(code), 0, "exit status");
}

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
      !value) {
    return L"<missing>";
  }
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

void checkVersion(Checks& checks, const std::wstring& exe) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  if (!checks.expect(size > 0, "version record present")) return;
  std::vector<BYTE> info(size);
  GetFileVersionInfoW(exe.c_str(), 0, size, info.data());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (checks.expect(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
                        fixed,
                    "fixed version info")) {
    checks.equal(static_cast<unsigned long>(fixed->dwFileVersionMS), 0x00010000ul, "FILEVERSION high");
    checks.equal(static_cast<unsigned long>(fixed->dwFileVersionLS), 0ul, "FILEVERSION low");
    checks.equal(static_cast<unsigned long>(fixed->dwProductVersionMS), 0x00010000ul,
                 "PRODUCTVERSION high");
    checks.equal(static_cast<unsigned long>(fixed->dwProductVersionLS), 0ul, "PRODUCTVERSION low");
  }
  WORD* translation = nullptr;
  if (checks.expect(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                                   reinterpret_cast<void**>(&translation), &length) &&
                        length == 4,
                    "one translation")) {
    checks.equal(static_cast<int>(translation[0]), 0x409, "translation language");
    checks.equal(static_cast<int>(translation[1]), 1200, "translation code page");
  }
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } strings[] = {{L"FileVersion", L"1.00"},
                 {L"ProductVersion", L"1.00"},
                 {L"ProductName", L"Termwise"},
                 {L"InternalName", L"Termwise"},
                 {L"OriginalFilename", L"Termwise.exe"},
                 {L"FileDescription", L"Termwise"},
                 {L"CompanyName", L"The Termwise developers"},
                 {L"LegalCopyright", L"Copyright (c) 2026 The Termwise developers"}};
  for (const auto& s : strings) {
    checks.equal(versionString(info, s.name), std::wstring(s.value),
                 "version string " + Checks::narrow(s.name));
  }
}

#pragma pack(push, 2)
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
struct GroupIconHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

void checkResources(Checks& checks, const std::wstring& exe) {
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!checks.expect(module != nullptr, "executable opens for its resources")) return;
  int groups = 0;
  EnumResourceNamesW(
      module, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR p) -> BOOL {
        ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&groups));
  checks.equal(groups, 1, "icon groups");
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  if (checks.expect(found != nullptr, "icon group 1")) {
    const auto* header = static_cast<const GroupIconHeader*>(LockResource(LoadResource(module, found)));
    checks.equal(static_cast<int>(header->count), 3, "images in the icon group");
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    const struct {
      int side, colours, bits;
    } want[] = {{32, 16, 4}, {16, 16, 4}, {32, 2, 1}};
    for (int i = 0; i < 3 && i < header->count; ++i) {
      const std::string image = "icon image " + std::to_string(i + 1);
      checks.equal(static_cast<int>(entries[i].width), want[i].side, image + " width");
      checks.equal(static_cast<int>(entries[i].height), want[i].side, image + " height");
      checks.equal(static_cast<int>(entries[i].colours), want[i].colours, image + " colours");
      checks.equal(static_cast<int>(entries[i].bitCount), want[i].bits, image + " bits");
    }
  }
  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  if (checks.expect(manifest != nullptr, "manifest")) {
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
    const std::string text(bytes, SizeofResource(module, manifest));
    checks.expect(text.find("Microsoft.Windows.Common-Controls") != std::string::npos &&
                      text.find("version=\"6.0.0.0\"") != std::string::npos,
                  "manifest asks for common controls 6");
    const char* wanted[][2] = {
        {"PerMonitorV2, PerMonitor", "per-monitor dpi awareness, v2 first"},
        {">true/pm<", "dpi awareness for Windows 7 to 8.1"},
        {"level=\"asInvoker\"", "no elevation"},
        {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "Windows 7 supported"},
        {"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "Windows 8 supported"},
        {"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "Windows 8.1 supported"},
        {"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "Windows 10 and 11 supported"},
    };
    for (const auto& [needle, what] : wanted) {
      checks.expect(text.find(needle) != std::string::npos, std::string("manifest: ") + what);
    }
  }
  FreeLibrary(module);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Checks checks;
  const std::wstring mode = argc == 3 ? argv[1] : L"";
  if (argc < 2 || argc > 3 ||
      (argc == 3 && mode != L"--comma-locale" && mode != L"--long" && mode != L"--window" &&
       mode != L"--smoke")) {
    std::printf("usage: termwise_driver [--comma-locale | --long | --window | --smoke] "
                "PATH-TO-Termwise.exe\n");
    return 2;
  }
  // Sees other windows in real pixels and their real dpi, as Termwise.exe
  // itself does.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const std::wstring exe = argv[argc - 1];
  if (mode == L"--window") {
    Program program(exe);
    checkWindow(checks, program);
    checkFocusAndTabs(checks, program);
    checkClose(checks, program);
    return checks.finish();
  }
  if (mode == L"--smoke") {
    Program program(exe);
    if (checks.expect(program.window != nullptr, "the main window appears")) {
      PostMessageW(program.button(0), BM_CLICK, 0, 0);
      converse(checks, program, sumToLastItem("one command"));
      checkClose(checks, program);
    }
    return checks.finish();
  }
  if (mode == L"--comma-locale") {
    checkCommaLocale(checks, exe);
    return checks.finish();
  }
  if (mode == L"--long") {
    Program program(exe);
    if (checks.expect(program.window != nullptr, "the main window appears")) {
      checkLongSession(checks, program);
    }
    return checks.finish();
  }
  checkVersion(checks, exe);
  checkResources(checks, exe);
  {
    Program program(exe);
    checkWindow(checks, program);
    checkFocusAndTabs(checks, program);
    checkCommands(checks, program);
    checkClose(checks, program);
  }
  {
    Program program(exe);
    checkNoDefaultButton(checks, program);
    checkHostileAnswers(checks, program);
    checkClose(checks, program);
  }
  checkKeyboardStart(checks, exe);
  return checks.finish();
}
