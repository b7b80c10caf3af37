// The window at start: its caption, client area and buttons, resizing,
// the focus and Tab, closing it, and the keys on a button.
#include "driver.h"

namespace termwise::driver {
namespace {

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
        << after << " puts the focus on " << ex::kButtons[index].name << " (the focus is on "
        << windowName(program.focus()) << ", the foreground window is "
        << windowName(GetForegroundWindow()) << ")";
  };
  const int last = static_cast<int>(kButtonCount) - 1;
  expectFocusOn(0, "starting");
  postKey(program.focus(), VK_TAB);
  expectFocusOn(1, "Tab");
  expectAllPlain("Tab");
  postKey(program.focus(), VK_TAB);
  expectFocusOn(2, "Tab, Tab");
  expectAllPlain("Tab, Tab");
  // What the dialog manager sends a button that Tab reaches.
  SendMessageW(program.button(2), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  expectAllPlain("a request to be the default button");
  run(program, sumToLastItem("after Tab, Tab and a click"));
  expectFocusOn(kType1, "a click and a command");
  expectAllPlain("a click and a command");
  pressKeys(program.window, {VK_SHIFT}, VK_TAB);
  expectFocusOn(kType1 == 0 ? last : kType1 - 1, "Shift+Tab");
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

}  // namespace
}  // namespace termwise::driver
