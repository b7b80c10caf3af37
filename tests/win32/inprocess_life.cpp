// The window's life in its own process: the end of the message loop,
// destruction, its icons, creation that fails, a window class of another's
// name, and two windows in one process.
#include "inprocess.h"

#include <memory>

namespace termwise::inprocess {
namespace {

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
}  // namespace termwise::inprocess
