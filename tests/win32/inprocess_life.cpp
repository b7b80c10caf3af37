// The window's life in its own process: the end of the message loop,
// destruction, its icons, creation that fails, a window class of another's
// name, and one window at a time.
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
    FrmMain frmMain(instance());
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
    FrmMain frmMain(instance());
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
    FrmMain frmMain(instance());
    EXPECT_EQ(frmMain.window(), nullptr);
  }
  UnhookWindowsHookEx(hook);
  FrmMain afterwards(instance());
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
    FrmMain frmMain(instance());
    EXPECT_EQ(frmMain.window(), nullptr);
  }
  EXPECT_EQ(classProcedure(), &DefWindowProcW) << "the other code's class is left registered";
  EXPECT_TRUE(UnregisterClassW(L"TermwiseMain", instance()));
}

// One window at a time, as the program has it: while the first is up, a
// second is not made (its class is the first's), and once the first is
// gone the class goes with it and a window is made again.
TEST(WindowLife, OneWindowAtATime) {
  {
    FrmMain first(instance());
    ASSERT_NE(first.window(), nullptr);
    FrmMain second(instance());
    EXPECT_EQ(second.window(), nullptr) << "a second window beside the first";
    EXPECT_TRUE(IsWindow(first.window())) << "the first is left as it was";
  }
  EXPECT_EQ(classProcedure(), nullptr) << "the class went with its window";
  takeQuitMessage();
  FrmMain again(instance());
  EXPECT_NE(again.window(), nullptr) << "a window once the first is gone";
  EXPECT_NE(GetDlgItem(again.window(), buttonId(0)), nullptr) << "with its buttons";
}

}  // namespace
}  // namespace termwise::inprocess
