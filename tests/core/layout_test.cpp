#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "expected.h"
#include "layout.h"
#include "scripted_dialogs.h"

namespace termwise {
namespace {

using layout::twipsToPixels;

struct TwipsCase {
  int twips;
  int dpi;
  int pixels;
};

// The window's own lengths at the dpis where a pixel is no whole number of
// twips (12 twips at 120 dpi, 10 at 144): a quarter rounds down, three
// quarters and a half round up, so the window is never a pixel short.
TEST(TwipsToPixels, RoundsToTheNearestPixelHalvesUp) {
  const TwipsCase cases[] = {
      {4680, 96, 312},   {1950, 96, 130},  {3015, 96, 201},  {495, 96, 33},
      {4680, 120, 390},  {1950, 120, 163},  // 162.5
      {3015, 120, 251},                     // 251.25
      {495, 120, 41},                       // 41.25
      {3855, 120, 321},                     // 321.25: the buttons' right edge
      {720, 120, 60},    {1320, 120, 110},  {1815, 120, 151},  // 151.25
      {9, 120, 1},                          // 0.75
      {4680, 144, 468},  {1950, 144, 195},  {3015, 144, 302},  // 301.5
      {495, 144, 50},                                          // 49.5
      {3855, 144, 386},                                        // 385.5
      {615, 144, 62},                                          // 61.5: the first button's foot
      {1, 144, 0},       {5, 144, 1},       {14, 144, 1},      {15, 144, 2},
      {0, 144, 0},
  };
  for (const TwipsCase& c : cases) {
    EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels)
        << c.twips << " twips at " << c.dpi << " dpi";
  }
}

// The table's own checks (layout.h), each held to tables that must fail
// it and it alone: a bad row is the real one with one thing changed.
namespace badtables {

using layout::Button;
using layout::kButtons;
using layout::kClientHeight;
using layout::kClientWidth;
using layout::TwipRect;

enum Check : unsigned { kInside = 1, kOverlap = 2, kOrder = 4, kArity = 8, kAscii = 16 };

// The checks that a table fails, a bit each.
template <std::size_t N>
constexpr unsigned failed(const Button (&rows)[N], std::u16string_view caption = layout::kCaption) {
  return (layout::everyButtonInsideTheWindow(rows) ? 0u : kInside) |
         (layout::noButtonsOverlap(rows) ? 0u : kOverlap) |
         (layout::tabOrderTopToBottom(rows) ? 0u : kOrder) |
         (layout::everyCommandTakesItsPrompts(rows) ? 0u : kArity) |
         (layout::everyTextPrintableAscii(caption, rows) ? 0u : kAscii);
}

constexpr Button placed(Button b, TwipRect place) {
  b.place = place;
  return b;
}
constexpr Button captioned(Button b, std::u16string_view caption) {
  b.caption = caption;
  return b;
}
constexpr Button asking(Button b, std::span<const std::u16string_view> prompts) {
  b.prompts = prompts;
  return b;
}

constexpr Button kFirst = kButtons[0], kSecond = kButtons[1], kLast = std::end(kButtons)[-1];
constexpr TwipRect f = kFirst.place, l = kLast.place;
static_assert(std::size(kButtons) >= 2, "these tables need two rows");

static_assert(failed(kButtons) == 0, "the window's own table passes every check");
// Outside the client area: the last row's top inside the window and its
// bottom below it, the first beyond the right edge, above the top, of no
// height.
constexpr Button kBottomBelow[] = {kFirst, placed(kLast, {l.left, kClientHeight - l.height / 2,
                                                           l.width, l.height})};
static_assert(failed(kBottomBelow) == kInside);
constexpr Button kBeyondTheRight[] = {
    placed(kFirst, {f.left, f.top, kClientWidth - f.left + 1, f.height}), kLast};
static_assert(failed(kBeyondTheRight) == kInside);
constexpr Button kAboveTheTop[] = {placed(kFirst, {f.left, -1, f.width, f.height}), kLast};
static_assert(failed(kAboveTheTop) == kInside);
constexpr Button kNoHeight[] = {placed(kFirst, {f.left, f.top, f.width, 0}), kLast};
static_assert(failed(kNoHeight) == kInside);
// The second row over the first, a twip down and right; and above it,
// clear of it.
constexpr Button kOverlapping[] = {kFirst,
                                   placed(kSecond, {f.left + 1, f.top + 1, f.width, f.height})};
static_assert(failed(kOverlapping) == kOverlap);
// The last row over the one before it, a twip lower: the last pair of
// rows is compared too.
static_assert(std::size(kButtons) >= 3, "this table needs three rows");
constexpr TwipRect s = kSecond.place;
constexpr Button kLastOverlapping[] = {kFirst, kSecond,
                                       placed(kLast, {s.left, s.top + 1, s.width, s.height})};
static_assert(failed(kLastOverlapping) == kOverlap);
constexpr Button kOutOfOrder[] = {kFirst, placed(kSecond, {0, 0, f.left - 1, 1})};
static_assert(f.left > 1 && f.top > 0, "the first row leaves room above and left of it");
static_assert(failed(kOutOfOrder) == kOrder);
// A caption beyond ASCII and one with a tab; the window's caption, and a
// prompt, beyond ASCII.
constexpr Button kCaptionBeyondAscii[] = {captioned(kFirst, u"Caf\u00e9"), kLast};
static_assert(failed(kCaptionBeyondAscii) == kAscii);
constexpr Button kTabInCaption[] = {captioned(kFirst, u"a\tb"), kLast};
static_assert(failed(kTabInCaption) == kAscii);
static_assert(failed(kButtons, u"Caf\u00e9") == kAscii);
constexpr std::u16string_view kPromptsBeyondAscii[] = {u"Caf\u00e9", layout::kSecondItem,
                                                        layout::kLastItem};
static_assert(kFirst.command.arity == std::size(kPromptsBeyondAscii));
constexpr Button kPromptBeyondAscii[] = {asking(kFirst, kPromptsBeyondAscii), kLast};
static_assert(failed(kPromptBeyondAscii) == kAscii);
// One prompt short of the command.
constexpr Button kPromptShort[] = {asking(kFirst, kFirst.prompts.first(kFirst.prompts.size() - 1)),
                                   kLast};
static_assert(failed(kPromptShort) == kArity);

}  // namespace badtables

// The window's table of buttons is the one users are told of: the same
// buttons in the same order, each with its caption, its description and
// its command's prompts. A new row in the window's table starts failing
// here until tests/common/expected.h has it too.
TEST(Buttons, AreTheOnesDescribed) {
  ASSERT_EQ(std::size(layout::kButtons), expected::kButtonCount)
      << "the window's buttons and tests/common/expected.h's differ in number";
  for (std::size_t i = 0; i < expected::kButtonCount; ++i) {
    const layout::Button& shown = layout::kButtons[i];
    const expected::Button& described = expected::kButtons[i];
    SCOPED_TRACE(described.name);
    EXPECT_EQ(std::string(shown.name), described.name);
    EXPECT_EQ(testing::narrow(shown.caption), testing::narrow(described.caption));
    EXPECT_EQ(testing::narrow(shown.description), testing::narrow(described.description));
    // What its command asks, answered with Cancel each time, and what its
    // dialogs are sized for, are the prompts users are told of.
    testing::ScriptedDialogs dialogs({});
    shown.run(dialogs, u".");
    ASSERT_EQ(dialogs.prompts.size(), described.prompts.size());
    ASSERT_EQ(shown.prompts.size(), described.prompts.size());
    for (std::size_t p = 0; p < described.prompts.size(); ++p) {
      EXPECT_EQ(testing::narrow(dialogs.prompts[p]), testing::narrow(described.prompts[p]))
          << "prompt " << p + 1;
      EXPECT_EQ(testing::narrow(shown.prompts[p]), testing::narrow(described.prompts[p]))
          << "prompt " << p + 1 << " of the row";
    }
  }
  EXPECT_EQ(testing::narrow(layout::kCaption), testing::narrow(expected::kWindowCaption));
}

}  // namespace
}  // namespace termwise
