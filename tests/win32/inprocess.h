// What the in-process tests share: the program's instance, the window
// made in the test's own process (Window), and its buttons and icons as
// the tests read them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>

#include "expected.h"
#include "frmmain.h"
#include "windows_test.h"

namespace termwise::inprocess {

namespace ex = termwise::expected;
namespace layout = termwise::layout;
static_assert(ex::describesEachRow(layout::kButtons),
              "every button of the window's table needs its row in tests/common/expected.h");

// The control id of a button that users are told of.
inline int idOf(const ex::Button& button) {
  return buttonId(static_cast<std::size_t>(&button - ex::kButtons));
}

inline HINSTANCE instance() { return GetModuleHandleW(nullptr); }

// Takes the messages left in this thread's queue; says whether WM_QUIT was
// among them.
inline bool takeQuitMessage() {
  bool quit = false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) quit = true;
  }
  return quit;
}

inline HICON windowIcon(HWND window, WPARAM which) {
  return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
}

inline void expectIconSize(HICON icon, int side, const char* name) {
  ICONINFO info{};
  ASSERT_TRUE(icon && GetIconInfo(icon, &info)) << name << " set";
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmWidth, side) << name << " width";
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

// The end of each window that a test makes posts WM_QUIT, as the
// program's own does; the test program takes it from the queue once each
// test has ended (and its windows with it), so that no later modal loop
// meets it.
class TakesTheQuitMessage : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { takeQuitMessage(); }
};
inline const bool kTakesTheQuitMessage = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TakesTheQuitMessage);
  return true;
}();

class Window : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(frmMain.window(), nullptr); }
  FrmMain frmMain{instance()};
};

}  // namespace termwise::inprocess
