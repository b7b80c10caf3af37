// What the window tells screen readers of its buttons, through Windows'
// annotation service (a recording stand-in here), and that memory running
// out while it does so fails that message alone.
#include "inprocess.h"
#include "failing_allocation.h"
#include "recording_annotations.h"

namespace termwise::inprocess {
namespace {

// Where a screen reader's first question arrives: at the window itself or
// at one of its buttons (by row), as when it follows the focus.
struct AskedAt {
  const char* name;
  int row;  // -1: the window
};
constexpr AskedAt kAskedAt[] = {
    {"AtTheWindow", -1},
    {"AtTheFirstButton", 0},
    {"AtTheLastButton", static_cast<int>(std::size(ex::kButtons)) - 1},
};

void PrintTo(const AskedAt& at, std::ostream* out) { *out << at.name; }

class WindowForScreenReaders : public WithRecordingAnnotations,
                               public ::testing::WithParamInterface<AskedAt> {
 protected:
  // Sends what a screen reader sends for the accessible object of the
  // window or of one of its buttons.
  static void ask(const FrmMain& frmMain, const AskedAt& at) {
    const HWND target = at.row < 0 ? frmMain.window()
                                   : GetDlgItem(frmMain.window(), buttonId(at.row));
    ASSERT_NE(target, nullptr) << at.name;
    SendMessageW(target, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  }
};

// Nothing is loaded for screen readers until one asks; then each button
// has its description, beside the caption that names it, before the
// answer goes back; once the window is gone, nothing of it is left with
// the service.
TEST_P(WindowForScreenReaders, DescribesEachButtonWhenFirstAsked) {
  {
    FrmMain frmMain(instance());
    ASSERT_NE(frmMain.window(), nullptr);
    ShowWindow(frmMain.window(), SW_SHOWNORMAL);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(annotations.references, 0) << "no service while no screen reader has asked";
    EXPECT_EQ(annotations.setCalls, 0);

    ask(frmMain, GetParam());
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
    for (const AskedAt& again : kAskedAt) ask(frmMain, again);
    EXPECT_EQ(annotations.setCalls, static_cast<int>(std::size(ex::kButtons)))
        << "later questions describe nothing again";
    EXPECT_EQ(annotations.references, 1);
  }
  EXPECT_TRUE(annotations.texts.empty()) << "the window's descriptions are cleared when it goes";
  EXPECT_EQ(annotations.references, 0) << "the window released the service when it went";
}

INSTANTIATE_TEST_SUITE_P(, WindowForScreenReaders, ::testing::ValuesIn(kAskedAt),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen reader whose hook runs inside the program hears of each window
// as it is made, and may ask for it at once: here the window is asked as
// each of its buttons is made, before any of them exists.
LRESULT CALLBACK askWhileButtonsAreMade(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && className(reinterpret_cast<HWND>(wParam)) == L"Button") {
    const HWND parent = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent;
    SendMessageW(parent, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

using WindowBeingMade = WithRecordingAnnotations;

// A question that comes before the buttons are all there describes
// nothing yet; the next one, once they are, describes them all.
TEST_F(WindowBeingMade, DescribesItsButtonsOnceTheyAreAllThere) {
  const HHOOK hook =
      SetWindowsHookExW(WH_CBT, askWhileButtonsAreMade, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  FrmMain frmMain(instance());
  UnhookWindowsHookEx(hook);
  ASSERT_NE(frmMain.window(), nullptr);
  EXPECT_EQ(annotations.setCalls, 0) << "nothing described while the buttons were being made";
  SendMessageW(frmMain.window(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  for (const ex::Button& button : ex::kButtons) {
    const HWND handle = GetDlgItem(frmMain.window(), idOf(button));
    EXPECT_TRUE(annotations.texts.count({handle, PROPID_ACC_DESCRIPTION}))
        << button.name << " is described once the window is made";
  }
  EXPECT_EQ(annotations.references, 1);
}

// Memory that runs out inside a message the window handles (here, while
// it describes its buttons) fails that message alone: the window lives on
// and works, and the program is not ended; the screen reader's next
// question describes the buttons.
using WindowUnderMemoryPressure = WithRecordingAnnotations;

TEST_F(WindowUnderMemoryPressure, AnAllocationFailingInAMessageLeavesTheWindow) {
  {
    FrmMain frmMain(instance());
    ASSERT_NE(frmMain.window(), nullptr);
    // The first description's text, as the window copies it.
    termwise::testing::failNextAllocationOf(
        (ex::kButtons[0].description.size() + 1) * sizeof(char16_t));
    const HWND button = GetDlgItem(frmMain.window(), buttonId(0));
    SendMessageW(button, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_TRUE(termwise::testing::allocationFailed()) << "the window's allocation was made to fail";
    EXPECT_EQ(annotations.references, 0) << "the service is released when describing fails";
    ASSERT_TRUE(IsWindow(frmMain.window())) << "the window lives on";
    EXPECT_NE(GetDlgItem(frmMain.window(), buttonId(0)), nullptr);
    MINMAXINFO limits{};
    SendMessageW(frmMain.window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_GT(limits.ptMinTrackSize.x, 0) << "and answers its messages";
    SendMessageW(button, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_EQ(annotations.texts.size(), std::size(ex::kButtons)) << "asked again, it describes them";
    EXPECT_EQ(annotations.references, 1);
  }
}

}  // namespace
}  // namespace termwise::inprocess
