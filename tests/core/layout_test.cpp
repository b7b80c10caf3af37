#include <gtest/gtest.h>

#include <string>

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
