// Starts Termwise.exe and checks it from outside the process, as a user
// (or a screen reader) would see it: the window, its buttons, each command
// through its dialogs, and the executable's resources. The buttons' font
// and the window's icons are only readable inside the process that owns
// them; inprocess.cpp checks those.
//
// Usage: termwise_driver [GoogleTest flags] PATH-TO-Termwise.exe
// CTest runs it several times, with --gtest_filter choosing the suites: the
// comma locale (CommaLocale.*) needs LC_ALL set to such a locale, and the
// window at another dpi (WindowAtStart.*) a prefix set to that dpi.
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
#include "hostile_answers.h"
#include "layout.h"
#include "resource.h"
#include "windows_test.h"

namespace termwise::testing {
// gtest prints a row by its name, not its (possibly 32767-character) answer.
void PrintTo(const HostileAnswer& row, std::ostream* out) { *out << row.name; }
}  // namespace termwise::testing

namespace {

std::wstring& termwiseExe() {
  static std::wstring path;
  return path;
}

namespace ex = termwise::expected;

const std::wstring kCaption = toWstring(ex::kWindowCaption);

namespace layout = termwise::layout;
static_assert(std::size(layout::kButtons) == std::size(ex::kButtons),
              "tests/common/expected.h and the window's table differ in their buttons");
constexpr std::size_t kButtonCount = std::size(ex::kButtons);

// A button's row in the tables.
int rowOf(const ex::Button& button) { return static_cast<int>(&button - ex::kButtons); }
const int kType1 = rowOf(ex::kType1);
const int kType2 = rowOf(ex::kType2);
const int kRule = rowOf(ex::kRuleMaker);

const std::wstring kOutOfRange = toWstring(ex::kOutOfRange);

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

  // The visible dialog of the program's thread other than `previous`,
  // waiting up to `ms` for one.
  HWND waitForDialog(HWND previous, DWORD ms = 10000) const {
    HWND found = nullptr;
    waitUntil([&] {
      found = nullptr;
      struct Search {
        HWND previous;
        HWND* found;
      } search{previous, &found};
      EnumThreadWindows(
          process_.dwThreadId,
          [](HWND w, LPARAM p) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (w != s->previous && IsWindowVisible(w) && className(w) == L"#32770") {
              *s->found = w;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      return found != nullptr;
    }, ms);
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

// Keys as a posted message: enough where the key's modifiers do not matter.
void postKey(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// Keys as the keyboard gives them, through the input queue of the window
// in front, so that the held modifiers are part of the keyboard state: a
// posted key carries none.
void pressKeys(HWND window, std::vector<WORD> held, WORD key) {
  SetForegroundWindow(window);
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
  int button;  // its row
  std::vector<Reply> replies;
  std::wstring message;
};

// gtest prints a parameter's row by its name.
void PrintTo(const Conversation& c, std::ostream* out) { *out << c.name; }

std::string caseName(const char* name) {
  std::string out;
  for (const char* c = name; *c; ++c) {
    out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return out;
}

// Answers the command's prompts and reads its message; the command must
// already have been started.
void converse(const Program& program, const Conversation& c) {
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
void run(const Program& program, const Conversation& c) {
  PostMessageW(program.button(c.button), BM_CLICK, 0, 0);
  converse(program, c);
}

Conversation sumToLastItem(const char* name) {
  return {name, kType1, {typed(u"4"), typed(u"6"), typed(u"14")}, toWstring(ex::sumToLastItemMessage(54))};
}

void expectClosingEndsTheProgram(const Program& program) {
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

// --- The executable's resources ---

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

// The shown version, TERMWISE_VERSION_TEXT ("1.00", "1.01.2"), read as
// its numbers: the major, the minor in two digits, and the patch if any.
struct ShownVersion {
  DWORD major = 0, minor = 0, patch = 0;
};
ShownVersion shownVersion() {
  const std::wstring text = TERMWISE_VERSION_TEXT;
  DWORD parts[3] = {};
  std::size_t count = 0;
  std::size_t from = 0;
  while (count < 3) {
    const std::size_t dot = text.find(L'.', from);
    parts[count++] = static_cast<DWORD>(std::stoul(text.substr(from, dot - from)));
    if (dot == std::wstring::npos) break;
    from = dot + 1;
  }
  return {parts[0], parts[1], parts[2]};
}

TEST(VersionRecord, NamesTheProgramAndItsVersion) {
  const std::wstring& exe = termwiseExe();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "version record present";
  std::vector<BYTE> info(size);
  GetFileVersionInfoW(exe.c_str(), 0, size, info.data());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
              fixed);
  // The fixed numbers are the shown version's: "1.00" is 1.0.0.0, "1.01.2"
  // is 1.1.2.0.
  const ShownVersion shown = shownVersion();
  const DWORD kHigh = shown.major << 16 | shown.minor;
  const DWORD kLow = shown.patch << 16;
  EXPECT_EQ(fixed->dwFileVersionMS, kHigh);
  EXPECT_EQ(fixed->dwFileVersionLS, kLow);
  EXPECT_EQ(fixed->dwProductVersionMS, kHigh);
  EXPECT_EQ(fixed->dwProductVersionLS, kLow);
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length) &&
              length == 4)
      << "one translation";
  EXPECT_EQ(translation[0], 0x409) << "language";
  EXPECT_EQ(translation[1], 1200) << "code page";
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } strings[] = {{L"FileVersion", TERMWISE_VERSION_TEXT},
                 {L"ProductVersion", TERMWISE_VERSION_TEXT},
                 {L"ProductName", L"Termwise"},
                 {L"InternalName", L"Termwise"},
                 {L"OriginalFilename", L"Termwise.exe"},
                 {L"FileDescription", L"Termwise"},
                 {L"CompanyName", L"The Termwise developers"},
                 {L"LegalCopyright", L"Copyright (c) 2026 The Termwise developers"}};
  for (const auto& s : strings) {
    EXPECT_EQ(versionString(info, s.name), s.value) << "version string " << s.name;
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

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(termwiseExe().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "the executable opens for its resources";
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_F(Resources, IconGroupHoldsItsThreeImages) {
  int groups = 0;
  EnumResourceNamesW(
      module_, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR p) CALLBACK -> BOOL {
        ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&groups));
  EXPECT_EQ(groups, 1);
  HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(IDI_TERMWISE), RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  const auto* header =
      static_cast<const GroupIconHeader*>(LockResource(LoadResource(module_, found)));
  ASSERT_EQ(header->count, 3);
  const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
  const struct {
    int side, colours, bits;
  } want[] = {{32, 16, 4}, {16, 16, 4}, {32, 2, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(::testing::Message() << "icon image " << i + 1);
    EXPECT_EQ(entries[i].width, want[i].side);
    EXPECT_EQ(entries[i].height, want[i].side);
    EXPECT_EQ(entries[i].colours, want[i].colours);
    EXPECT_EQ(entries[i].bitCount, want[i].bits);
  }
}

TEST_F(Resources, Manifest) {
  HRSRC manifest = FindResourceW(module_, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, manifest)));
  const std::string text(bytes, SizeofResource(module_, manifest));
  const char* wanted[][2] = {
      {"name=\"Microsoft.Windows.Common-Controls\"", "common controls"},
      {"version=\"6.0.0.0\"", "common controls 6"},
      {"processorArchitecture=\"" TERMWISE_MANIFEST_ARCH "\"", "this build's architecture"},
      {"PerMonitorV2, PerMonitor", "per-monitor dpi awareness, v2 first"},
      {">true/pm<", "dpi awareness for Windows 7 to 8.1"},
      {"level=\"asInvoker\"", "no elevation"},
      {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "Windows 7 supported"},
      {"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "Windows 8 supported"},
      {"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "Windows 8.1 supported"},
      {"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "Windows 10 and 11 supported"},
  };
  for (const auto& [needle, what] : wanted) {
    EXPECT_NE(text.find(needle), std::string::npos) << what << ": " << needle;
  }
  // The program's own identity: four numbers, the shown version's and a 0.
  const std::string identity = "name=\"Termwise\" version=\"";
  const std::size_t at = text.find(identity);
  ASSERT_NE(at, std::string::npos) << "the program's assembly identity";
  const std::size_t from = at + identity.size();
  const std::string version = text.substr(from, text.find('"', from) - from);
  const ShownVersion shown = shownVersion();
  EXPECT_EQ(version, std::to_string(shown.major) + "." + std::to_string(shown.minor) + "." +
                         std::to_string(shown.patch) + ".0")
      << "the manifest's version has four parts, the shown version's";
}

// --- The window ---

using WindowAtStart = Started;

TEST_F(WindowAtStart, CaptionClientAreaAndButtons) {
  HWND main = program.window;
  EXPECT_EQ(windowText(main), kCaption);
  EXPECT_EQ(GetMenu(main), nullptr) << "no menu";
  // The screen's dpi, which the window was laid out for (Wine answers 96
  // when asked for another process's window's dpi, whatever it is).
  const UINT dpi = GetDpiForSystem();
  RECT client{};
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, pixels(layout::kClientWidth, dpi)) << "client width at " << dpi << " dpi";
  EXPECT_EQ(client.bottom, pixels(layout::kClientHeight, dpi))
      << "client height at " << dpi << " dpi";

  EXPECT_EQ(children(main).size(), kButtonCount) << "controls in the window";
  for (std::size_t row = 0; row < kButtonCount; ++row) {
    const ex::Button& expected = ex::kButtons[row];
    SCOPED_TRACE(expected.name);
    HWND button = GetDlgItem(main, buttonId(row));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(className(button), L"Button");
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << "a plain push button, not a default one";
    EXPECT_NE(style & WS_TABSTOP, 0) << "a tab stop";
    EXPECT_EQ(windowText(button), toWstring(expected.caption));
    const layout::TwipRect& place = layout::kButtons[row].place;
    const RECT want{pixels(place.left, dpi), pixels(place.top, dpi), pixels(place.right(), dpi),
                    pixels(place.bottom(), dpi)};
    const RECT got = clientRectOf(button, main);
    EXPECT_TRUE(EqualRect(&got, &want)) << describe(got) << ", want " << describe(want);
    EXPECT_TRUE(got.left >= 0 && got.top >= 0 && got.right <= client.right &&
                got.bottom <= client.bottom)
        << "inside the client area: " << describe(got);
  }
}

TEST_F(WindowAtStart, ResizingMovesNothingAndTheDesignedSizeIsTheSmallest) {
  HWND main = program.window;
  RECT client{};
  GetClientRect(main, &client);
  std::vector<RECT> before;
  for (std::size_t i = 0; i < kButtonCount; ++i) {
    before.push_back(clientRectOf(program.button(static_cast<int>(i)), main));
  }
  SetWindowPos(main, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  waitUntil([&] {
    RECT r{};
    GetClientRect(main, &r);
    return r.right > client.right;
  }, 3000);
  for (std::size_t i = 0; i < kButtonCount; ++i) {
    const RECT after = clientRectOf(program.button(static_cast<int>(i)), main);
    EXPECT_TRUE(EqualRect(&after, &before[i])) << ex::kButtons[i].name << " unmoved by a resize";
  }

  SetWindowPos(main, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  waitUntil([&] {
    RECT r{};
    GetClientRect(main, &r);
    return r.right <= client.right;
  }, 3000);
  RECT shrunk{};
  GetClientRect(main, &shrunk);
  EXPECT_EQ(shrunk.right, client.right) << "client width after shrinking";
  EXPECT_EQ(shrunk.bottom, client.bottom) << "client height after shrinking";
}

TEST_F(WindowAtStart, FocusStartsOnFirstButtonAndTabFollowsTheButtons) {
  EXPECT_TRUE(waitUntil([&] { return program.focus() == program.button(kType1); }, 5000));
  for (std::size_t step = 1; step <= kButtonCount; ++step) {
    postKey(program.focus(), VK_TAB);
    const int row = static_cast<int>(step % kButtonCount);
    const HWND want = program.button(row);
    EXPECT_TRUE(waitUntil([&] { return program.focus() == want; }, 3000))
        << "Tab number " << step << " reaches " << ex::kButtons[row].name;
  }
}

TEST_F(WindowAtStart, ClosingTheIdleWindowEndsTheProgramWithStatusZero) {
  expectClosingEndsTheProgram(program);
}

// No button is ever the default button, whichever way the focus moves:
// Tab, a click, the end of a command, Shift+Tab, or the dialog manager's
// own request to make a button the default one.
TEST_F(WindowAtStart, NoButtonIsEverTheDefaultOne) {
  const auto expectAllPlain = [&](const std::string& after) {
    for (std::size_t i = 0; i < kButtonCount; ++i) {
      const LONG style = GetWindowLongW(program.button(static_cast<int>(i)), GWL_STYLE);
      EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << ex::kButtons[i].name << " after " << after;
    }
  };
  const auto expectFocusOn = [&](int index, const std::string& after) {
    EXPECT_TRUE(waitUntil([&] { return program.focus() == program.button(index); }, 3000))
        << after << " puts the focus on " << ex::kButtons[index].name;
  };
  expectFocusOn(kType1, "starting");
  postKey(program.focus(), VK_TAB);
  expectFocusOn(kType2, "Tab");
  expectAllPlain("Tab");
  postKey(program.focus(), VK_TAB);
  expectFocusOn(kRule, "Tab, Tab");
  expectAllPlain("Tab, Tab");
  // What the dialog manager sends a button that Tab reaches.
  SendMessageW(program.button(kRule), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  expectAllPlain("a request to be the default button");
  run(program, sumToLastItem("after Tab, Tab and a click"));
  expectFocusOn(kType1, "a click and a command");
  expectAllPlain("a click and a command");
  pressKeys(program.window, {VK_SHIFT}, VK_TAB);
  expectFocusOn(kRule, "Shift+Tab");
  expectAllPlain("Shift+Tab");
}

// --- The keyboard on a button ---

struct KeyRow {
  const char* name;
  std::vector<WORD> held;
  WORD key;
};
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

using KeyRuns = StartedWith<KeyRow>;

// Right after start the focus is on cmdType1: the key runs its command.
TEST_P(KeyRuns, TheFocusedButton) {
  const KeyRow& row = GetParam();
  ASSERT_TRUE(waitUntil([&] { return program.focus() == program.button(kType1); }, 5000));
  pressKeys(program.window, row.held, row.key);
  converse(program, sumToLastItem(row.name));
}

INSTANTIATE_TEST_SUITE_P(PlainKeys, KeyRuns,
                         ::testing::Values(KeyRow{"Space", {}, VK_SPACE},
                                           KeyRow{"Enter", {}, VK_RETURN}),
                         [](const auto& info) { return caseName(info.param.name); });

using KeyLeavesAlone = StartedWith<KeyRow>;

// Enter with Shift or Ctrl held is not Enter: the command does not run,
// and the window is still idle for a plain Enter afterwards.
TEST_P(KeyLeavesAlone, TheFocusedButton) {
  const KeyRow& row = GetParam();
  ASSERT_TRUE(waitUntil([&] { return program.focus() == program.button(kType1); }, 5000));
  pressKeys(program.window, row.held, row.key);
  EXPECT_EQ(program.waitForDialog(nullptr, 1000), nullptr) << row.name << " ran the command";
  EXPECT_TRUE(IsWindowEnabled(program.window));
  pressKeys(program.window, {}, VK_RETURN);
  converse(program, sumToLastItem("plain Enter afterwards"));
}

INSTANTIATE_TEST_SUITE_P(ModifiedEnter, KeyLeavesAlone,
                         ::testing::Values(KeyRow{"Shift Enter", {VK_SHIFT}, VK_RETURN},
                                           KeyRow{"Ctrl Enter", {VK_CONTROL}, VK_RETURN}),
                         [](const auto& info) { return caseName(info.param.name); });

// --- The commands ---

using Commands = StartedWith<Conversation>;

TEST_P(Commands, RunFromButtonToMessage) { run(program, GetParam()); }

// The shared conversations, as this driver has them.
std::vector<Conversation> sharedConversations() {
  std::vector<Conversation> rows;
  for (const ex::Conversation& c : ex::conversations()) {
    rows.push_back({c.name, rowOf(*c.button), c.replies, toWstring(c.message)});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Conversations, Commands, ::testing::ValuesIn(sharedConversations()),
    [](const auto& info) { return caseName(info.param.name); });

// --- Pasted answers no one should give ---

using Hostile = StartedWith<termwise::testing::HostileAnswer>;

// Read under the ordinary rules, and the window stays usable afterwards.
TEST_P(Hostile, AnswerIsReadAsANumberOrZero) {
  const auto& row = GetParam();
  const std::wstring message = toWstring(termwise::testing::sumOfFirstItemsMessage(row.readByWin32));
  run(program, {row.name, kType2, {typed(u"4"), typed(u"6"), pasted(row.answer)}, message});
  run(program, sumToLastItem("the next command"));
}

INSTANTIATE_TEST_SUITE_P(PastedAnswers, Hostile,
                         ::testing::ValuesIn(termwise::testing::hostileAnswers()),
                         [](const auto& info) { return caseName(info.param.name); });

// --- A user locale whose decimal separator is a comma ---

using CommaLocale = StartedWith<Conversation>;

TEST_P(CommaLocale, ReadsTheCommaAsTheSeparator) {
  wchar_t separator[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  ASSERT_STREQ(separator, L",") << "run with LC_ALL=de_DE.UTF-8, a comma locale";
  run(program, GetParam());
  expectClosingEndsTheProgram(program);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, CommaLocale,
    ::testing::Values(
        Conversation{"comma fractions are rounded", kType2,
                     {typed(u"2,5"), typed(u"3,5"), typed(u"4")}, toWstring(ex::sumOfFirstItemsMessage(4, 20))},
        Conversation{"a point is not a number", kType2, {typed(u"2.5"), typed(u"4"), typed(u"3")},
                     toWstring(ex::sumOfFirstItemsMessage(3, 12))},
        Conversation{"comma count rounds to even", kType2,
                     {typed(u"1"), typed(u"2"), typed(u"2,5")}, toWstring(ex::sumOfFirstItemsMessage(2, 3))}),
    [](const auto& info) { return caseName(info.param.name); });

// --- A long session ---

// Each command 200 times in one process: its memory after the first 20
// rounds and after the last must not differ by 1 MiB or more, and its GDI
// and USER object counts must not change where Wine reports them.
using LongSession = Started;

TEST_F(LongSession, KeepsItsMemoryAndHandles) {
  constexpr int kRounds = 200;
  constexpr int kWarmUp = 20;
  const Conversation runs[] = {
      sumToLastItem("long session, sum to last item"),
      {"long session, sum of first items", kType2, {typed(u"4"), kCancelled, typed(u"abc")},
       toWstring(ex::sumOfFirstItemsMessage(0, 0))},
      {"long session, rule", kRule, {typed(u"10"), typed(u"7"), kClosed},
       toWstring(ex::kNotArithmetic)},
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
    r.font = reinterpret_cast<HFONT>(SendMessageW(program.button(kType1), WM_GETFONT, 0, 0));
    return r;
  };
  Reading early;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    for (const Conversation& c : runs) run(program, c);
    // A round that went wrong says so once, rather than in every round after.
    if (HasFailure()) return;
    if (round == kWarmUp) early = read();
  }
  const Reading late = read();
  std::printf("long session: private bytes %llu -> %llu, GDI objects %lu -> %lu, "
              "USER objects %lu -> %lu, windows %d -> %d\n",
              static_cast<unsigned long long>(early.privateBytes),
              static_cast<unsigned long long>(late.privateBytes), early.gdi, late.gdi,
              early.user, late.user, early.windows, late.windows);
  ASSERT_GT(early.privateBytes, 0u) << "the process's memory can be read";
  EXPECT_LT(late.privateBytes, early.privateBytes + 1024 * 1024) << "memory grew by 1 MiB or more";
  EXPECT_EQ(late.gdi, early.gdi) << "GDI objects";
  EXPECT_EQ(late.user, early.user) << "USER objects";
  EXPECT_EQ(late.windows, early.windows) << "windows of the program, dialogs all gone";
  EXPECT_EQ(late.font, early.font) << "the buttons keep their one font";
}

// --- An installed or unpacked copy, as the release checks run it ---

using Smoke = Started;

TEST_F(Smoke, OneCommandThenClose) {
  run(program, sumToLastItem("one command"));
  expectClosingEndsTheProgram(program);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::printf("usage: termwise_driver [GoogleTest flags] PATH-TO-Termwise.exe\n");
    return 2;
  }
  termwiseExe() = argv[1];
  // Sees other windows in real pixels and their real dpi, as Termwise.exe
  // itself does.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  return RUN_ALL_TESTS();
}
