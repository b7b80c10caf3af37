#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "runtime/numeric.h"
#include "runtime/step.h"
#include "reference.h"
#include "scripted_dialogs.h"

namespace termwise {
namespace {

using testing::narrow;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Runs an operation and turns StepFailure into an empty result.
template <typename Op>
auto attempt(Op op) -> std::optional<decltype(op())> {
  try {
    return op();
  } catch (const StepFailure&) {
    return std::nullopt;
  }
}

struct BinaryCase {
  std::int32_t x;
  std::int32_t y;
  std::optional<std::int32_t> expected;  // nullopt: the operation fails
};

TEST(Int32Arithmetic, Add) {
  const BinaryCase cases[] = {
      {2, 3, 5},         {-2, -3, -5},     {kMax, 0, kMax},
      {kMax, 1, {}},     {kMin, -1, {}},   {kMin, kMax, -1},
      {kMax - 1, 1, kMax}, {kMin + 1, -1, kMin}, {kMax, kMax, {}},
      {kMin, kMin, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attempt([&] { return addInt32(c.x, c.y); }), c.expected)
        << c.x << " + " << c.y;
  }
}

TEST(Int32Arithmetic, Sub) {
  const BinaryCase cases[] = {
      {5, 3, 2},         {kMin, 1, {}},    {-1, kMax, kMin},
      {0, kMin, {}},     {-1, kMin, kMax}, {kMax, -1, {}},
      {kMin, kMin, 0},   {0, kMax, -kMax},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attempt([&] { return subInt32(c.x, c.y); }), c.expected)
        << c.x << " - " << c.y;
  }
}

TEST(Int32Arithmetic, Mul) {
  const BinaryCase cases[] = {
      {6, 7, 42},          {kMin, -1, {}},        {kMin, 1, kMin},
      {kMax, -1, -kMax},   {46341, 46341, {}},    {46340, 46340, 2147395600},
      {-65536, 32768, kMin}, {65536, 32768, {}},  {0, kMin, 0},
      {1 << 30, 2, {}},    {-(1 << 30), 2, kMin},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attempt([&] { return mulInt32(c.x, c.y); }), c.expected)
        << c.x << " * " << c.y;
  }
}

struct TextCase {
  std::u16string text;
  std::optional<std::int32_t> expected;
};

TEST(TextToInt32, PointSeparator) {
  const TextCase cases[] = {
      // Plain numbers and blanks around them.
      {u"12", 12},
      {u"  12  ", 12},
      {u"\t12\t", 12},
      {u"\u00A012\u3000", 12},
      {u"\u2007-7\u202F", -7},
      // Line breaks around a number are blanks too: a pasted cell or line.
      {u"12\r\n", 12},
      {u"\n4", 4},
      {u"6\u2028", 6},
      {u"14\n\n", 14},
      {u"\v\f5\u0085\u2029", 5},
      {u"\r\n-3.5\r\n", -4},
      {u"-7", -7},
      {u"+7", 7},
      {u"0", 0},
      {u"-0", 0},
      {u"007", 7},
      {u"0000000000000000000000012", 12},
      // Fractions: rounded on the exact decimal value, ties to even.
      {u"2.5", 2},
      {u"3.5", 4},
      {u"-2.5", -2},
      {u"-3.5", -4},
      {u"0.5", 0},
      {u"-0.5", 0},
      {u"1.5", 2},
      {u"2.4999999999999999999", 2},
      {u"2.50000000000000000001", 3},
      {u"2.500000000000000000000", 2},
      {u"2.51", 3},
      {u"-2.6", -3},
      {u"12.", 12},
      {u".5", 0},
      {u".6", 1},
      {u"-.6", -1},
      {u"+.5", 0},
      // The 32-bit edges, before and after rounding.
      {u"2147483647", kMax},
      {u"2147483648", {}},
      {u"-2147483648", kMin},
      {u"-2147483649", {}},
      {u"2147483647.4", kMax},
      {u"2147483647.5", {}},
      {u"2147483646.5", 2147483646},
      {u"-2147483648.5", kMin},
      {u"-2147483648.51", {}},
      {u"-2147483647.5", kMin},
      {u"99999999999999999999", {}},
      {u"00000000002147483647", kMax},
      // Not numbers.
      {u"", {}},
      {u"   ", {}},
      {u"\t", {}},
      {u"abc", {}},
      {u"12abc", {}},
      {u"abc12", {}},
      {u"1 2", {}},
      {u"1,234", {}},
      {u"1e3", {}},
      {u"1E3", {}},
      {u"0x1A", {}},
      {u"nan", {}},
      {u"inf", {}},
      {u"-inf", {}},
      {u"--5", {}},
      {u"+-5", {}},
      {u"-", {}},
      {u"+", {}},
      {u".", {}},
      {u"-.", {}},
      {u"1..5", {}},
      {u"1.5.", {}},
      {u"- 5", {}},
      {u"5-", {}},
      {u"1\n2", {}},
      {u"1\r\n2", {}},
      {u"1\u20282", {}},
      {u"\u200B5", {}},  // zero-width space: not white space
      {u"5\u180E", {}},  // Mongolian vowel separator: no longer white space
      {u"\u001C5", {}},  // information separators are not blanks here
      {std::u16string(u"1\0", 2), {}},
      {u"\u0661\u0662", {}},  // Arabic-Indic digits
      {u"\uFF11\uFF12", {}},  // full-width digits
      {u"\u200F12", {}},      // right-to-left mark
      {u"1,5", {}},
      {u"99999999999999999999x", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attempt([&] { return textToInt32(c.text, u"."); }), c.expected)
        << "text \"" << narrow(c.text) << "\"";
  }
}

TEST(TextToInt32, CommaSeparator) {
  const TextCase cases[] = {
      {u"2,5", 2},   {u"3,5", 4}, {u"-2,5", -2}, {u"12,", 12},
      {u",6", 1},    {u"2.5", {}}, {u"1.234", {}}, {u"1,2,3", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attempt([&] { return textToInt32(c.text, u","); }), c.expected)
        << "text \"" << narrow(c.text) << "\"";
  }
}

TEST(TextToInt32, LongerSeparator) {
  EXPECT_EQ(attempt([&] { return textToInt32(u"3::5", u"::"); }), 4);
  EXPECT_EQ(attempt([&] { return textToInt32(u"3:5", u"::"); }), std::nullopt);
  // With no separator at all, only whole numbers are read.
  EXPECT_EQ(attempt([&] { return textToInt32(u"35", u""); }), 35);
  EXPECT_EQ(attempt([&] { return textToInt32(u"3.5", u""); }), std::nullopt);
}

TEST(TextToInt32, VeryLongTextsAreReadToTheEnd) {
  const std::u16string zeros(1'000'000, u'0');
  EXPECT_EQ(attempt([&] { return textToInt32(zeros + u"42", u"."); }), 42);
  EXPECT_EQ(attempt([&] { return textToInt32(u"2.5" + zeros, u"."); }), 2);
  EXPECT_EQ(attempt([&] { return textToInt32(u"2.5" + zeros + u"1", u"."); }),
            3);
  EXPECT_EQ(attempt([&] { return textToInt32(u"1" + zeros, u"."); }),
            std::nullopt);
  EXPECT_EQ(attempt([&] { return textToInt32(zeros + u"x", u"."); }),
            std::nullopt);
  const std::u16string blanks(1'000'000, u' ');
  EXPECT_EQ(attempt([&] { return textToInt32(blanks + u"7" + blanks, u"."); }),
            7);
  EXPECT_EQ(attempt([&] { return textToInt32(blanks, u"."); }), std::nullopt);
}

// Random short texts over the characters that matter, against the
// reference reader: 300,000 for each separator, in shards of their own
// (each with its own seed) so that they run side by side.
constexpr int kTextShards = 6;

class TextToInt32Random : public ::testing::TestWithParam<int> {};

TEST_P(TextToInt32Random, AgreesWithTheReference) {
  const std::u16string alphabet =
      u"0123456789012345678955555000.,+- \t\u00A0\u3000\r\n\u2028\u200Bex\u0661";
  std::mt19937 random(1218 + GetParam());
  for (const std::u16string separator : {u".", u","}) {
    for (int run = 0; run < 300000 / kTextShards; ++run) {
      std::u16string text;
      const int length = static_cast<int>(random() % 14);
      for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
      const auto got = attempt([&] { return textToInt32(text, separator); });
      const auto want = reference::parse(text, separator);
      ASSERT_EQ(got.has_value(), want.has_value()) << "text \"" << narrow(text) << "\"";
      if (got) {
        ASSERT_EQ(*got, *want) << "text \"" << narrow(text) << "\"";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, TextToInt32Random, ::testing::Range(0, kTextShards));

TEST(Int32ToText, Table) {
  const struct {
    std::int32_t value;
    std::u16string expected;
  } cases[] = {
      {0, u"0"},           {7, u"7"},
      {-7, u"-7"},         {10, u"10"},
      {1000000, u"1000000"}, {kMax, u"2147483647"},
      {kMin, u"-2147483648"}, {kMin + 1, u"-2147483647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(narrow(int32ToText(c.value)), narrow(c.expected)) << c.value;
  }
}

TEST(Int32ToText, RoundTripsThroughTextToInt32) {
  for (std::int64_t v = kMin; v <= kMax; v += 4099 * 4099 + 17) {
    const auto value = static_cast<std::int32_t>(v);
    EXPECT_EQ(textToInt32(int32ToText(value), u"."), value);
  }
}

TEST(RealOperations, ToRealIsExact) {
  EXPECT_EQ(toReal(kMax), 2147483647.0);
  EXPECT_EQ(toReal(kMin), -2147483648.0);
}

TEST(RealOperations, Divide) {
  const struct {
    double x, y;
    std::optional<double> expected;
  } cases[] = {
      {13, 2, 6.5}, {15, 2, 7.5}, {-9, 3, -3}, {0, 0, {}}, {5, 0, {}},
      {5, -0.0, {}}, {0, 5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attempt([&] { return divideReal(c.x, c.y); }), c.expected)
        << c.x << " / " << c.y;
  }
}

TEST(RealOperations, Multiply) {
  constexpr double huge = std::numeric_limits<double>::max();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x, y;
    std::optional<double> expected;
  } cases[] = {
      {2.5, 4, 10}, {-3, 0.5, -1.5}, {huge, 2, {}}, {inf, 0, {}},
      {std::nan(""), 1, {}}, {huge, 0.5, huge / 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attempt([&] { return multiplyReal(c.x, c.y); }), c.expected)
        << c.x << " * " << c.y;
  }
}

TEST(RealOperations, RealToInt32) {
  const struct {
    double value;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {0.5, 0},          {1.5, 2},           {2.5, 2},
      {-0.5, 0},         {-1.5, -2},         {-2.5, -2},
      {6.5, 6},          {7.5, 8},           {2.4999999, 2},
      {2.5000001, 3},    {-0.0, 0},          {-0.4, 0},
      {2147483647.0, kMax}, {2147483647.4, kMax}, {2147483647.5, {}},
      {2147483646.5, 2147483646}, {-2147483648.0, kMin},
      {-2147483648.5, kMin}, {-2147483648.6, {}}, {1e300, {}},
      {std::numeric_limits<double>::infinity(), {}},
      {-std::numeric_limits<double>::infinity(), {}},
      {std::nan(""), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attempt([&] { return realToInt32(c.value); }), c.expected)
        << c.value;
  }
  // Negative zero comes back as a plain zero.
  EXPECT_FALSE(std::signbit(toReal(realToInt32(-0.0))));
}

TEST(StepRule, FailureEndsTheStepAndKeepsTheCell) {
  std::int32_t cell = 41;
  bool reachedAfterFailure = false;
  const bool completed = runStep([&] {
    cell = addInt32(kMax, 1);
    reachedAfterFailure = true;
  });
  EXPECT_FALSE(completed);
  EXPECT_EQ(cell, 41);
  EXPECT_FALSE(reachedAfterFailure);
  // The next step runs as usual.
  EXPECT_TRUE(runStep([&] { cell = addInt32(cell, 1); }));
  EXPECT_EQ(cell, 42);
}

TEST(StepRule, FailureSkipsTheDialogsAfterIt) {
  testing::ScriptedDialogs dialogs({u"abc"});
  runStep([&] {
    const std::int32_t value = textToInt32(dialogs.askForText(u"ask"), u".");
    dialogs.showInformation(int32ToText(value));
  });
  EXPECT_EQ(dialogs.prompts.size(), 1u);
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace termwise
