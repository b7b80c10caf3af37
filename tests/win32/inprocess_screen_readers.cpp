// What the window tells screen readers of its buttons, through Windows'
// annotation service (a recording stand-in here), and that memory running
// out while it does so fails that message alone.
#include "inprocess.h"
#include "failing_allocation.h"
#include "recording_annotations.h"

namespace termwise::inprocess {
namespace {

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

}  // namespace
}  // namespace termwise::inprocess
