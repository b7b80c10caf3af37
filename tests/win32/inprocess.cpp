// Checks of the Win32 front end from inside its process: a window class's
// icons and a font's description are only readable by the process that
// owns them, and the window's life (creation that fails, destruction, a
// change of dpi) is only seen from its own thread. This program creates
// frmMain itself, also without the per-monitor dpi functions, to see the
// window as Windows 7 to 8.1 lay it out.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "expected.h"
#include "failing_allocation.h"
#include "frmmain.h"
#include "resource.h"
#include "win32dialogs.h"
#include "windows_test.h"

namespace {

namespace ex = termwise::expected;
namespace layout = termwise::layout;
static_assert(std::size(layout::kButtons) == std::size(ex::kButtons),
              "tests/common/expected.h and the window's table differ in their buttons");

// The control id of a button that users are told of.
int idOf(const ex::Button& button) { return buttonId(static_cast<std::size_t>(&button - ex::kButtons)); }

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

UINT screenDpi() {
  const HDC screen = GetDC(nullptr);
  const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  return dpi;
}

// Takes the messages left in this thread's queue; says whether WM_QUIT was
// among them.
bool takeQuitMessage() {
  bool quit = false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) quit = true;
  }
  return quit;
}

// The window's outer size for its client area at `dpi`, as Windows frames it.
SIZE windowSizeAt(HWND window, UINT dpi) {
  RECT rect{0, 0, pixels(layout::kClientWidth, dpi), pixels(layout::kClientHeight, dpi)};
  AdjustWindowRectExForDpi(&rect, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The system's message font.
LOGFONTW messageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return metrics.lfMessageFont;
}

// The family the buttons must be drawn in here, which CTest names after
// the fonts it leaves Wine (TERMWISE_BUTTON_FACE); empty for "message
// font", the system's message font.
std::wstring expectedFamily() {
  const char* named = std::getenv("TERMWISE_BUTTON_FACE");
  const std::string family = named ? named : "<TERMWISE_BUTTON_FACE is not set>";
  if (family == "message font") return {};
  return std::wstring(family.begin(), family.end());
}

// What GDI draws with a font.
struct Drawn {
  std::wstring face;
  TEXTMETRICW metrics{};
};
Drawn drawnWith(HFONT font) {
  Drawn drawn;
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  GetTextMetricsW(dc, &drawn.metrics);
  SelectObject(dc, before);
  ReleaseDC(nullptr, dc);
  drawn.face = face;
  return drawn;
}

// The buttons' font at `dpi`: bold, 12 points, in the expected family, or
// the message font where there is none; read back as GDI draws it.
void expectButtonFont(HFONT font, UINT dpi) {
  LOGFONTW logFont{};
  ASSERT_TRUE(font && GetObjectW(font, sizeof logFont, &logFont) == sizeof logFont)
      << "the button has a font";
  const int height = MulDiv(12, static_cast<int>(dpi), 72);
  EXPECT_EQ(logFont.lfHeight, -height) << "12 points";
  EXPECT_EQ(logFont.lfWeight, 700);
  EXPECT_FALSE(logFont.lfItalic || logFont.lfUnderline || logFont.lfStrikeOut);
  EXPECT_EQ(logFont.lfCharSet, 0);
  const Drawn drawn = drawnWith(font);
  EXPECT_EQ(drawn.metrics.tmWeight, 700) << "drawn bold";
  const std::wstring family = expectedFamily();
  if (!family.empty()) {
    EXPECT_EQ(std::wstring(logFont.lfFaceName), family);
    EXPECT_EQ(drawn.face, family) << "the face GDI draws the captions in";
    EXPECT_EQ(drawn.metrics.tmHeight - drawn.metrics.tmInternalLeading, height)
        << "the characters' height";
    return;
  }
  // The message font, as GDI draws it at the buttons' size and weight.
  LOGFONTW message = messageFont();
  EXPECT_EQ(std::wstring(logFont.lfFaceName), std::wstring(message.lfFaceName));
  message.lfHeight = -height;
  message.lfWeight = 700;
  const HFONT reference = CreateFontIndirectW(&message);
  const Drawn wanted = drawnWith(reference);
  DeleteObject(reference);
  EXPECT_EQ(drawn.face, wanted.face) << "the face GDI draws the captions in";
  EXPECT_EQ(drawn.metrics.tmHeight, wanted.metrics.tmHeight);
}

// The buttons' places and fonts at `dpi`.
void expectButtonsAt(HWND main, UINT dpi) {
  for (std::size_t i = 0; i < std::size(ex::kButtons); ++i) {
    SCOPED_TRACE(ex::kButtons[i].name);
    HWND button = GetDlgItem(main, buttonId(i));
    ASSERT_NE(button, nullptr);
    RECT got{};
    GetWindowRect(button, &got);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&got), 2);
    const layout::TwipRect& place = layout::kButtons[i].place;
    const RECT want{pixels(place.left, dpi), pixels(place.top, dpi), pixels(place.right(), dpi),
                    pixels(place.bottom(), dpi)};
    EXPECT_TRUE(EqualRect(&got, &want)) << "rectangle at " << dpi << " dpi";

    expectButtonFont(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), dpi);
  }
}

// The client area, the buttons and the smallest window size, at `dpi`.
void expectLayoutAt(HWND main, UINT dpi) {
  RECT client{};
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, pixels(layout::kClientWidth, dpi)) << "client width";
  EXPECT_EQ(client.bottom, pixels(layout::kClientHeight, dpi)) << "client height";
  expectButtonsAt(main, dpi);
  RECT window{};
  GetWindowRect(main, &window);
  MINMAXINFO limits{};
  SendMessageW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, window.right - window.left) << "smallest width";
  EXPECT_EQ(limits.ptMinTrackSize.y, window.bottom - window.top) << "smallest height";
}

void expectIconSize(HICON icon, int side, const char* name) {
  ICONINFO info{};
  ASSERT_TRUE(icon && GetIconInfo(icon, &info)) << name << " set";
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmWidth, side) << name << " width";
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

// The dialogs are drawn and sized with the fonts every Windows has, as
// Wine has them with its own fonts installed in the prefix (on Debian:
// fonts-wine): Tahoma, for which the dialog font stands there, and
// Marlett, which draws the title bar's buttons.
TEST(TestMachine, HasTheFontsOfWindows) {
  const HDC screen = GetDC(nullptr);
  for (const wchar_t* family : {L"Tahoma", L"Marlett"}) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy(wanted.lfFaceName, family);
    bool found = false;
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) CALLBACK -> int {
          *reinterpret_cast<bool*>(found) = true;
          return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    EXPECT_TRUE(found) << std::wstring(family) << " is installed";
  }
  ReleaseDC(nullptr, screen);
}

TEST(DpiFunctions, ThePerMonitorOnesAreFound) {
  const DpiFunctions found = DpiFunctions::lookUp();
  EXPECT_TRUE(found.getDpiForWindow && found.getDpiForSystem && found.adjustWindowRectExForDpi);
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(frmMain.window(), nullptr); }
  FrmMain frmMain{instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning};
};

TEST_F(Window, LaidOutForTheMonitorsDpi) {
  expectLayoutAt(frmMain.window(), GetDpiForWindow(frmMain.window()));
}

HICON windowIcon(HWND window, WPARAM which) {
  return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
}

TEST_F(Window, IconsAtTheSizesTheSystemAsks) {
  expectIconSize(windowIcon(frmMain.window(), ICON_BIG), GetSystemMetrics(SM_CXICON),
                 "large window icon");
  expectIconSize(windowIcon(frmMain.window(), ICON_SMALL), GetSystemMetrics(SM_CXSMICON),
                 "small window icon");
}

// A move to a monitor of another dpi: the buttons, their font and the
// window's size follow it, and the window takes the rectangle Windows
// suggests.
TEST_F(Window, FollowsAChangeOfDpi) {
  HWND main = frmMain.window();
  const UINT before = GetDpiForWindow(main);
  for (const UINT dpi : {before * 3 / 2, before * 2, before}) {
    SCOPED_TRACE(::testing::Message() << "to " << dpi << " dpi");
    const SIZE size = windowSizeAt(main, dpi);
    RECT suggested{40, 30, 40 + size.cx, 30 + size.cy};
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    GetWindowRect(main, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested)) << "the window takes the suggested rectangle";
    expectButtonsAt(main, dpi);
    MINMAXINFO limits{};
    SendMessageW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, size.cx) << "smallest width";
    EXPECT_EQ(limits.ptMinTrackSize.y, size.cy) << "smallest height";
  }
}

// Stands in for Windows' annotation service (Wine's keeps nothing): what
// the window asks it to tell screen readers is recorded, per window and
// property, and what it clears is forgotten. Its factory is registered for
// the service's class, so that the window's CoCreateInstance gets it. The
// references handed out are counted: the test owns the object, so every
// one of them must be given back.
class RecordingAnnotations final : public IAccPropServices {
 public:
  struct Key {
    HWND window;
    MSAAPROPID property;
    bool operator<(const Key& other) const {
      return window != other.window ? window < other.window
                                    : std::memcmp(&property, &other.property, sizeof property) < 0;
    }
  };
  std::map<Key, std::wstring> texts;
  int setCalls = 0;
  // References held by others: 0 when everyone has released theirs.
  int references = 0;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IAccPropServices) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IAccPropServices*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override {
    EXPECT_GT(references, 0) << "a reference released that was never handed out";
    return static_cast<ULONG>(--references);
  }

  // Makes the service for COM: the one recording object, whose references
  // it counts.
  class Factory final : public IClassFactory {
   public:
    explicit Factory(RecordingAnnotations& service) : service_(service) {}
    // One object for the test's length, which COM holds while registered.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
      if (iid != IID_IUnknown && iid != IID_IClassFactory) {
        *out = nullptr;
        return E_NOINTERFACE;
      }
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
      if (outer) return CLASS_E_NOAGGREGATION;
      return service_.QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

   private:
    RecordingAnnotations& service_;
  };
  Factory factory{*this};

  // IAccPropServices: what the window uses is recorded; the rest is
  // nothing it should call.
  HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND window, DWORD object, DWORD child,
                                           MSAAPROPID property, LPCWSTR text) override {
    ++setCalls;
    if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF) return E_INVALIDARG;
    texts[{window, property}] = text;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD, DWORD, const MSAAPROPID* properties,
                                           int count) override {
    for (int i = 0; i < count; ++i) texts.erase({window, properties[i]});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                          IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int,
                                              IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**,
                                                      DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*,
                                                        DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                               IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                         DWORD*) override {
    return E_NOTIMPL;
  }
};

// COM on this thread, with the recording annotation service registered for
// the service's class for the test's length.
class WithRecordingAnnotations : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    initialized_ = true;
    ASSERT_TRUE(SUCCEEDED(CoRegisterClassObject(
        CLSID_AccPropServices, &annotations.factory, CLSCTX_INPROC_SERVER,
        REGCLS_MULTIPLEUSE, &cookie_)));
  }
  void TearDown() override {
    if (cookie_) CoRevokeClassObject(cookie_);
    if (initialized_) CoUninitialize();
  }
  RecordingAnnotations annotations;

 private:
  DWORD cookie_ = 0;
  bool initialized_ = false;
};

using WindowForScreenReaders = WithRecordingAnnotations;

// A screen reader asks each button for its description, beside the
// caption that names it; once the window is gone, nothing of it is left
// with the service.
TEST_F(WindowForScreenReaders, DescribesEachButton) {
  {
    FrmMain frmMain(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
    ASSERT_NE(frmMain.window(), nullptr);
    // The window describes its buttons once its first messages are through.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(annotations.setCalls, static_cast<int>(std::size(ex::kButtons)))
        << "one description a button";
    EXPECT_EQ(annotations.texts.size(), std::size(ex::kButtons));
    EXPECT_EQ(annotations.references, 1) << "the window holds the service while it is up";
    for (const ex::Button& button : ex::kButtons) {
      const HWND handle = GetDlgItem(frmMain.window(), idOf(button));
      ASSERT_NE(handle, nullptr) << button.name;
      const auto found = annotations.texts.find({handle, PROPID_ACC_DESCRIPTION});
      EXPECT_TRUE(found != annotations.texts.end() &&
                  found->second == toWstring(button.description))
          << button.name << " is described as \""
          << (found == annotations.texts.end() ? std::wstring(L"(nothing)") : found->second) << '"';
    }
  }
  EXPECT_TRUE(annotations.texts.empty()) << "the window's descriptions are cleared when it goes";
  EXPECT_EQ(annotations.references, 0) << "the window released the service when it went";
}

// Memory that runs out inside a message the window handles (here, while
// it describes its buttons) fails that message alone: the window lives on
// and works, and the program is not ended.
using WindowUnderMemoryPressure = WithRecordingAnnotations;

TEST_F(WindowUnderMemoryPressure, AnAllocationFailingInAMessageLeavesTheWindow) {
  {
    FrmMain frmMain(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
    ASSERT_NE(frmMain.window(), nullptr);
    // The first description's text, as the window copies it.
    termwise::testing::failNextAllocationOf(
        (ex::kButtons[0].description.size() + 1) * sizeof(char16_t));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_TRUE(termwise::testing::allocationFailed()) << "the window's allocation was made to fail";
    EXPECT_EQ(annotations.references, 0) << "the service is released when describing fails";
    ASSERT_TRUE(IsWindow(frmMain.window())) << "the window lives on";
    EXPECT_NE(GetDlgItem(frmMain.window(), buttonId(0)), nullptr);
    MINMAXINFO limits{};
    SendMessageW(frmMain.window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_GT(limits.ptMinTrackSize.x, 0) << "and answers its messages";
  }
}

// Watches for the message box on this thread, notes whether it shows the
// system's information icon, and dismisses it.
struct BoxWatch {
  HHOOK hook = nullptr;
  bool sawBox = false;
  bool sawInformationIcon = false;
};
BoxWatch* boxWatch = nullptr;

LRESULT CALLBACK watchBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && boxWatch && !boxWatch->sawBox) {
    const auto box = reinterpret_cast<HWND>(wParam);
    if (className(box) == L"#32770") {
      boxWatch->sawBox = true;
      const HICON information = LoadIconW(nullptr, IDI_INFORMATION);
      for (HWND child : children(box)) {
        if (reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == information) {
          boxWatch->sawInformationIcon = true;
        }
      }
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Window, MessageBoxShowsTheInformationIcon) {
  BoxWatch watch;
  boxWatch = &watch;
  watch.hook = SetWindowsHookExW(WH_CBT, watchBox, nullptr, GetCurrentThreadId());
  Win32Dialogs dialogs(instance(), frmMain.window());
  dialogs.showInformation(ex::sumToLastItemMessage(54));
  UnhookWindowsHookEx(watch.hook);
  boxWatch = nullptr;
  EXPECT_TRUE(watch.sawBox) << "the message box appeared";
  EXPECT_TRUE(watch.sawInformationIcon);
}

// Plays the user's part in the dialogs on this thread: answers each prompt
// from a script and dismisses each message, noting what they showed.
struct Conversation {
  explicit Conversation(std::vector<std::wstring> script, std::size_t failing = SIZE_MAX)
      : answers(std::move(script)), failingAnswer(failing) {}
  std::vector<std::wstring> answers;
  std::size_t failingAnswer;  // whose OK runs out of memory
  std::vector<std::wstring> prompts;
  std::vector<std::wstring> messages;
};
Conversation* conversation = nullptr;

LRESULT CALLBACK converse(int code, WPARAM wParam, LPARAM lParam) {
  const auto dialog = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && conversation && className(dialog) == L"#32770") {
    if (HWND field = GetDlgItem(dialog, IDC_PROMPT_ANSWER)) {
      const std::size_t at = conversation->prompts.size();
      conversation->prompts.push_back(windowText(GetDlgItem(dialog, IDC_PROMPT_TEXT)));
      const std::wstring answer = at < conversation->answers.size() ? conversation->answers[at] : L"";
      SetWindowTextW(field, answer.c_str());
      // Reading the answer back takes a string of its length, and UTF-16
      // strings hold one unit more for the terminator.
      if (at == conversation->failingAnswer) {
        termwise::testing::failNextAllocationOf((answer.size() + 1) * sizeof(char16_t));
      }
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    } else {
      for (HWND child : children(dialog)) {
        if (className(child) == L"Static" && !windowText(child).empty()) {
          conversation->messages.push_back(windowText(child));
        }
      }
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs a button's command to its end, as a click does, answering its
// dialogs from `script`.
void runCommand(HWND main, int buttonId, Conversation& script) {
  conversation = &script;
  const HHOOK hook = SetWindowsHookExW(WH_CBT, converse, nullptr, GetCurrentThreadId());
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(main, buttonId)));
  UnhookWindowsHookEx(hook);
  conversation = nullptr;
}

int dialogsOfThisThread() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) CALLBACK -> BOOL {
        if (className(w) == L"#32770") ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// Something other than StepFailure thrown inside a dialog (memory runs out
// as the prompt's dialog procedure reads a long answer) ends that command
// quietly, with no message; the window is still there and usable, and the
// next command runs to its message.
TEST_F(Window, AStrayExceptionEndsOnlyItsCommand) {
  HWND main = frmMain.window();
  Conversation failing({L"4", L"6", std::wstring(1000, L'7')}, 2);
  runCommand(main, idOf(ex::kType2), failing);
  EXPECT_TRUE(termwise::testing::allocationFailed()) << "the answer's allocation was tried";
  EXPECT_EQ(failing.prompts.size(), 3u);
  EXPECT_TRUE(failing.messages.empty()) << "a message after the failure: " << failing.messages[0];
  EXPECT_EQ(dialogsOfThisThread(), 0) << "a dialog was left behind";
  ASSERT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowEnabled(main)) << "the window takes input again";

  Conversation next({L"4", L"6", L"14"});
  runCommand(main, idOf(ex::kType1), next);
  ASSERT_EQ(next.messages.size(), 1u);
  EXPECT_EQ(next.messages[0], toWstring(ex::sumToLastItemMessage(54)));
}

// As on Windows 7: the lookups find nothing, and the screen's dpi is the
// only one there is.
TEST(WindowAsOnWindows7, LaidOutForTheScreensDpi) {
  FrmMain frmMain(instance(), DpiFunctions{}, FrmMain::Closing::LeavesProgramRunning);
  ASSERT_NE(frmMain.window(), nullptr);
  const UINT dpi = screenDpi();
  std::printf("system dpi without the per-monitor functions: %u\n", dpi);
  expectLayoutAt(frmMain.window(), dpi);
}

// --- The window's life ---

TEST(WindowLife, TheProgramsWindowEndsTheMessageLoop) {
  takeQuitMessage();
  FrmMain frmMain(instance());
  ASSERT_NE(frmMain.window(), nullptr);
  DestroyWindow(frmMain.window());
  EXPECT_EQ(frmMain.window(), nullptr) << "no handle once the window is gone";
  EXPECT_TRUE(takeQuitMessage()) << "WM_QUIT posted";
}

TEST(WindowLife, AnotherWindowLeavesTheMessageLoopAlone) {
  takeQuitMessage();
  {
    FrmMain closed(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
    ASSERT_NE(closed.window(), nullptr);
    SendMessageW(closed.window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closed.window(), nullptr) << "closing destroys the window";
    FrmMain destroyed(instance(), DpiFunctions::lookUp(),
                      FrmMain::Closing::LeavesProgramRunning);
    ASSERT_NE(destroyed.window(), nullptr);
  }
  EXPECT_FALSE(takeQuitMessage()) << "WM_QUIT posted";
}

// What the window holds of its object once the last message is through.
struct LastMessage {
  HWND window = nullptr;
  bool seen = false;
  LONG_PTR userData = -1;
};
LastMessage* lastMessage = nullptr;

LRESULT CALLBACK watchLastMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && lastMessage && call->hwnd == lastMessage->window &&
      call->message == WM_NCDESTROY) {
    lastMessage->seen = true;
    lastMessage->userData = GetWindowLongPtrW(call->hwnd, GWLP_USERDATA);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(WindowLife, TheDestroyedWindowNoLongerPointsAtItsObject) {
  LastMessage watch;
  lastMessage = &watch;
  const HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROCRET, watchLastMessage, nullptr, GetCurrentThreadId());
  {
    FrmMain frmMain(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
    watch.window = frmMain.window();
    ASSERT_NE(watch.window, nullptr);
  }
  UnhookWindowsHookEx(hook);
  lastMessage = nullptr;
  EXPECT_TRUE(watch.seen) << "WM_NCDESTROY went through the window procedure";
  EXPECT_EQ(watch.userData, 0) << "GWLP_USERDATA after WM_NCDESTROY";
}

// Whether an icon handle still stands for an icon.
bool iconIsWhole(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return true;
}

// The window's icons as its last message reaches it.
struct IconWatch {
  HWND window = nullptr;
  HICON large = nullptr;
  HICON small = nullptr;
  bool seen = false;
  bool whole = false;
};
IconWatch* iconWatch = nullptr;

LRESULT CALLBACK watchIconsAtTheLastMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && iconWatch && call->hwnd == iconWatch->window &&
      call->message == WM_NCDESTROY) {
    iconWatch->seen = true;
    iconWatch->whole = iconIsWhole(iconWatch->large) && iconIsWhole(iconWatch->small);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The window's icons are whole for as long as the window is there, up to
// its last message, and go with its object.
TEST(WindowLife, ItsIconsLiveAsLongAsTheWindow) {
  IconWatch watch;
  iconWatch = &watch;
  HHOOK hook = nullptr;
  {
    FrmMain frmMain(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
    watch.window = frmMain.window();
    ASSERT_NE(watch.window, nullptr);
    watch.large = windowIcon(watch.window, ICON_BIG);
    watch.small = windowIcon(watch.window, ICON_SMALL);
    ASSERT_TRUE(iconIsWhole(watch.large) && iconIsWhole(watch.small)) << "the window has its icons";
    hook = SetWindowsHookExW(WH_CALLWNDPROC, watchIconsAtTheLastMessage, nullptr,
                             GetCurrentThreadId());
  }
  UnhookWindowsHookEx(hook);
  iconWatch = nullptr;
  EXPECT_TRUE(watch.seen) << "WM_NCDESTROY reached the window";
  EXPECT_TRUE(watch.whole) << "the icons were destroyed before the window";
  EXPECT_FALSE(iconIsWhole(watch.large)) << "the large icon outlived the window's object";
  EXPECT_FALSE(iconIsWhole(watch.small)) << "the small icon outlived the window's object";
}

// Refuses to create any push button on this thread.
LRESULT CALLBACK refuseButtons(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && className(reinterpret_cast<HWND>(wParam)) == L"Button") {
    return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(WindowLife, NoWindowWithoutItsButtons) {
  const HHOOK hook = SetWindowsHookExW(WH_CBT, refuseButtons, nullptr, GetCurrentThreadId());
  {
    FrmMain frmMain(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
    EXPECT_EQ(frmMain.window(), nullptr);
  }
  UnhookWindowsHookEx(hook);
  FrmMain afterwards(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
  EXPECT_NE(afterwards.window(), nullptr) << "a window made afterwards has its buttons";
}

// The window procedure of the class named TermwiseMain, or null when no
// such class is registered.
WNDPROC classProcedure() {
  WNDCLASSEXW found{};
  found.cbSize = sizeof found;
  return GetClassInfoExW(instance(), L"TermwiseMain", &found) ? found.lpfnWndProc : nullptr;
}

TEST(WindowLife, NoWindowOfAClassThatIsNotItsOwn) {
  WNDCLASSEXW foreign{};
  foreign.cbSize = sizeof foreign;
  foreign.lpfnWndProc = DefWindowProcW;
  foreign.hInstance = instance();
  foreign.lpszClassName = L"TermwiseMain";
  ASSERT_TRUE(RegisterClassExW(&foreign));
  {
    FrmMain frmMain(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
    EXPECT_EQ(frmMain.window(), nullptr);
  }
  EXPECT_EQ(classProcedure(), &DefWindowProcW) << "the other code's class is left registered";
  EXPECT_TRUE(UnregisterClassW(L"TermwiseMain", instance()));
}

// Two windows in one process share the class that the first registered;
// each keeps working, with its icons, whichever goes first, and the class
// is unregistered by the one that registered it.
TEST(WindowLife, TwoWindowsInOneProcess) {
  for (const bool registrarFirst : {true, false}) {
    SCOPED_TRACE(registrarFirst ? "the first window goes first" : "the second window goes first");
    auto first = std::make_unique<FrmMain>(instance(), DpiFunctions::lookUp(),
                                           FrmMain::Closing::LeavesProgramRunning);
    auto second = std::make_unique<FrmMain>(instance(), DpiFunctions::lookUp(),
                                            FrmMain::Closing::LeavesProgramRunning);
    ASSERT_NE(first->window(), nullptr);
    ASSERT_NE(second->window(), nullptr);
    auto& goesFirst = registrarFirst ? first : second;
    auto& staysOn = registrarFirst ? second : first;
    goesFirst.reset();
    HWND left = staysOn->window();
    ASSERT_TRUE(IsWindow(left));
    EXPECT_NE(classProcedure(), nullptr) << "the class of the window left is registered";
    expectIconSize(windowIcon(left, ICON_BIG), GetSystemMetrics(SM_CXICON), "large window icon");
    expectIconSize(windowIcon(left, ICON_SMALL), GetSystemMetrics(SM_CXSMICON),
                   "small window icon");
    EXPECT_NE(GetDlgItem(left, buttonId(0)), nullptr) << "its buttons are there";
    staysOn.reset();
    if (registrarFirst) {
      // Windows refused to unregister a class that a window still used, and
      // the object that registered it is gone: the class stays, still ours.
      EXPECT_NE(classProcedure(), nullptr);
      {
        FrmMain third(instance(), DpiFunctions::lookUp(), FrmMain::Closing::LeavesProgramRunning);
        EXPECT_NE(third.window(), nullptr) << "a later window still gets the class";
      }
      EXPECT_TRUE(UnregisterClassW(L"TermwiseMain", instance()));
    } else {
      EXPECT_EQ(classProcedure(), nullptr) << "the registrar unregistered the class";
    }
  }
}

}  // namespace
