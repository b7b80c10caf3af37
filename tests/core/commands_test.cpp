#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "commands/commands.h"
#include "expected.h"
#include "layout.h"
#include "runtime/numeric.h"
#include "reference.h"
#include "scripted_dialogs.h"

namespace termwise {
namespace {

using testing::Answer;
using testing::kCancel;
using testing::narrow;
using testing::ScriptedDialogs;

using expected::ruleMessage;
using expected::sumOfFirstItemsMessage;
using expected::sumToLastItemMessage;
const std::u16string kNotAS(expected::kNotArithmetic);
const std::u16string kOutOfRange(expected::kOutOfRange);
const std::u16string kEqualItems(expected::kEqualItems);

std::vector<std::u16string> promptsOf(const expected::Button& button) {
  return {button.prompts.begin(), button.prompts.end()};
}

static_assert(expected::describesEachRow(layout::kButtons),
              "every button of the window's table needs its row in tests/common/expected.h");
static_assert(reference::aModelForEachRow(layout::kButtons),
              "every button of the window's table needs its model in tests/core/reference.h");

// The window's row of the button users are told of.
const layout::Button& rowOf(const expected::Button& button) {
  return layout::kButtons[&button - expected::kButtons];
}

struct CommandCase {
  const char* name;
  std::vector<Answer> answers;
  std::u16string message;
};

// Runs each case with the button's row of the window's table and checks
// the whole conversation: the button's prompts in order, then exactly the
// one expected message.
void checkConversations(const expected::Button& button, const std::vector<CommandCase>& cases,
                        std::u16string_view separator = u".") {
  for (const auto& c : cases) {
    ScriptedDialogs dialogs(c.answers);
    rowOf(button).run(dialogs, separator);
    std::vector<std::u16string> expected;
    for (const auto& prompt : promptsOf(button)) expected.push_back(u"? " + prompt);
    expected.push_back(u"! " + c.message);
    ASSERT_EQ(dialogs.events.size(), expected.size()) << c.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(narrow(dialogs.events[i]), narrow(expected[i]))
          << c.name << ", event " << i;
    }
  }
}

// The conversations every layer has, with the scripted dialogs: an answer
// not confirmed with OK reaches the command as a cancelled prompt.
// The tables of conversations that the layers share, each with the
// decimal separator of the locale it is for.
struct SharedTable {
  const char* name;
  std::vector<expected::Conversation> conversations;
  std::u16string_view separator;
};
std::vector<SharedTable> sharedTables() {
  return {{"conversations", expected::conversations(), u"."},
          {"sessionConversations", expected::sessionConversations(), u"."},
          {"commaConversations", expected::commaConversations(), u","}};
}

TEST(SharedConversations, EachCommand) {
  for (const SharedTable& table : sharedTables()) {
    for (const expected::Conversation& c : table.conversations) {
      std::vector<Answer> answers;
      for (const expected::Reply& reply : c.replies) {
        answers.push_back(reply.confirmed() ? Answer(reply.text) : kCancel);
      }
      checkConversations(*c.button, {{c.name, answers, c.message}}, table.separator);
    }
  }
}

// Every table of conversations that the layers share has some for each
// button of the window: a new button needs them too.
TEST(SharedConversations, SomeForEachButton) {
  for (const SharedTable& table : sharedTables()) {
    for (const expected::Button& button : expected::kButtons) {
      bool found = false;
      for (const expected::Conversation& c : table.conversations) found |= c.button == &button;
      EXPECT_TRUE(found) << "expected.h's " << table.name << "() has none for " << button.name;
    }
  }
}

TEST(RuleCommand, Conversations) {
  checkConversations(
      expected::kRuleMaker,
      {
          {"rising", {u"4", u"6", u"8"}, ruleMessage(4, 2)},
          {"falling", {u"10", u"7", u"4"}, ruleMessage(10, -3)},
          {"negative start", {u"-3", u"-1", u"1"}, ruleMessage(-3, 2)},
          {"constant", {u"5", u"5", u"5"}, ruleMessage(5, 0)},
          {"not arithmetic", {u"1", u"2", u"4"}, kNotAS},
          {"all cancelled", {kCancel, kCancel, kCancel}, ruleMessage(0, 0)},
          {"untouched prompts", {u"", u"", u""}, ruleMessage(0, 0)},
          {"letters count as 0", {u"abc", u"2", u"4"}, ruleMessage(0, 2)},
          {"fractions rounded", {u"2.5", u"3.5", u"5"}, kNotAS},
          {"blanks around", {u" 1 ", u"\t2", u"3 "}, ruleMessage(1, 1)},
          {"out of range answer", {u"2147483648", u"1", u"2"},
           ruleMessage(0, 1)},
          {"widest difference", {u"-2147483647", u"0", u"2147483647"},
           ruleMessage(-2147483647, 2147483647)},
          {"first difference overflows",
           {u"-2147483648", u"2147483647", u"2147483647"}, kNotAS},
          {"second difference overflows",
           {u"0", u"-2147483648", u"2147483647"}, kNotAS},
          {"both differences overflow",
           {u"-2147483648", u"2147483647", u"-2147483648"}, kNotAS},
          {"most negative difference",
           {u"2147483647", u"-1", u"-2147483649"}, kNotAS},
      });
}

TEST(SumToLastItem, Conversations) {
  checkConversations(
      expected::kType1,
      {
          {"on the sequence", {u"4", u"6", u"14"}, sumToLastItemMessage(54)},
          {"count 6.5 rounds to 6", {u"4", u"6", u"15"}, sumToLastItemMessage(54)},
          {"count 7.5 rounds to 8", {u"4", u"6", u"17"}, sumToLastItemMessage(88)},
          {"falling", {u"14", u"12", u"4"}, sumToLastItemMessage(54)},
          {"falling below zero", {u"5", u"2", u"-7"}, sumToLastItemMessage(-5)},
          {"count 0.5 rounds to 0", {u"4", u"6", u"3"}, sumToLastItemMessage(0)},
          {"negative count", {u"4", u"6", u"0"}, sumToLastItemMessage(-2)},
          {"fractions rounded", {u"2.5", u"3.5", u"10"}, sumToLastItemMessage(30)},
          {"one item", {u"7", u"9", u"7"}, sumToLastItemMessage(7)},
          {"largest sum", {u"1", u"2", u"65535"}, sumToLastItemMessage(2147450880)},
          {"largest one-item sum", {u"1073741823", u"1073741822",
                                    u"1073741823"}, sumToLastItemMessage(1073741823)},
          // Equal first and second items leave the count undefined.
          {"equal items", {u"3", u"3", u"9"}, kEqualItems},
          {"all cancelled", {kCancel, kCancel, kCancel}, kEqualItems},
          {"equal items, bracket overflows too",
           {u"2000000000", u"2000000000", u"5"}, kEqualItems},
          // Overflows anywhere are never shown as a sum.
          {"sum too large", {u"1", u"2", u"100000"}, kOutOfRange},
          {"difference overflows", {u"-2147483648", u"1", u"5"}, kOutOfRange},
          {"last minus first overflows",
           {u"-2147483648", u"-2147483647", u"2147483647"}, kOutOfRange},
          {"count overflows", {u"0", u"-1", u"-2147483648"}, kOutOfRange},
          {"bracket overflows for one item",
           {u"1100000000", u"1100000001", u"1100000000"}, kOutOfRange},
          {"bracket overflows for two items",
           {u"2147483647", u"2147483646", u"2147483646"}, kOutOfRange},
      });
}

TEST(SumOfFirstItems, Conversations) {
  checkConversations(
      expected::kType2,
      {
          {"five items", {u"4", u"6", u"5"}, sumOfFirstItemsMessage(5, 40)},
          {"three items", {u"1", u"2", u"3"}, sumOfFirstItemsMessage(3, 6)},
          {"equal items", {u"7", u"7", u"3"}, sumOfFirstItemsMessage(3, 21)},
          {"no items", {u"4", u"6", u"0"}, sumOfFirstItemsMessage(0, 0)},
          {"negative count", {u"4", u"6", u"-1"}, sumOfFirstItemsMessage(-1, -2)},
          {"fractions rounded", {u"2.5", u"3.5", u"4"}, sumOfFirstItemsMessage(4, 20)},
          {"all cancelled", {kCancel, kCancel, kCancel}, sumOfFirstItemsMessage(0, 0)},
          {"count fraction rounds to even", {u"1", u"2", u"2.5"},
           sumOfFirstItemsMessage(2, 3)},
          {"largest sum", {u"1", u"2", u"65535"}, sumOfFirstItemsMessage(65535, 2147450880)},
          {"count minus one overflows", {u"4", u"6", u"-2147483648"},
           kOutOfRange},
          {"sum too large", {u"1", u"2", u"100000"}, kOutOfRange},
          // Only b - a overflows: 2a, the bracket and the sum all fit, so a
          // lost overflow would show "1 = -1073741824".
          {"difference overflows", {u"-1073741824", u"1073741824", u"1"},
           kOutOfRange},
          {"bracket overflows", {u"1073741824", u"1073741824", u"1"},
           kOutOfRange},
      });
}

TEST(SumOfFirstItems, ReadsTheLocalesSeparator) {
  checkConversations(expected::kType2,
                     {
                         {"comma fractions", {u"2,5", u"3,5", u"4"},
                          sumOfFirstItemsMessage(4, 20)},
                         {"a point is not a number here", {u"2.5", u"4", u"3"},
                          sumOfFirstItemsMessage(3, 12)},
                     },
                     u",");
}

TEST(SeriesSum, Table) {
  const struct {
    std::int32_t a, d, n;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {4, 2, 6, 54},     {4, 2, 0, 0},          {4, 2, -1, -2},
      {7, 0, 3, 21},     {1, 1, 65535, 2147450880}, {1, 1, 65536, {}},
      {1, 1, std::numeric_limits<std::int32_t>::min(), {}},
      {1 << 30, 0, 1, {}},  // the bracket 2a overflows
      {-(1 << 30), 0, 1, -(1 << 30)},
  };
  for (const auto& c : cases) {
    std::optional<std::int32_t> got;
    try {
      got = commands::seriesSum(c.a, c.d, c.n);
    } catch (const StepFailure&) {
    }
    EXPECT_EQ(got, c.expected) << c.a << ", " << c.d << ", " << c.n;
  }
}

// --- Randomised check against an independent reference -------------------

namespace reference = termwise::reference;
using reference::kMax;
using reference::kMin;

class Inputs {
 public:
  explicit Inputs(std::uint64_t seed) : random_(seed) {}

  // Mostly values near the edges where the steps overflow, some anywhere in
  // the 32-bit range, some small enough for real sums.
  std::int64_t next() {
    static const std::int64_t edges[] = {
        kMin, kMin + 1, kMin / 2, -65536, -46341, -2, -1, 0, 1, 2,
        46341, 65535, 65536, kMax / 2, kMax / 2 + 1, kMax - 1, kMax};
    switch (random_() % 4) {
      case 0:
        return edges[random_() % std::size(edges)];
      case 1:
        return static_cast<std::int32_t>(random_());
      case 2:
        return static_cast<std::int64_t>(random_() % 2001) - 1000;
      default:
        return static_cast<std::int64_t>(random_() % 200001) - 100000;
    }
  }

  // An answer for `value`; now and then a cancel or letters, read as 0.
  Answer answerFor(std::int64_t& value) {
    switch (random_() % 16) {
      case 0:
        value = 0;
        return kCancel;
      case 1:
        value = 0;
        return u"abc";
      default:
        return reference::text(value);
    }
  }

 private:
  std::mt19937_64 random_;
};

// " 1 -2 3" for the values 1, -2 and 3.
std::string spelled(const std::vector<std::int64_t>& values) {
  std::string text;
  for (const std::int64_t value : values) text += ' ' + std::to_string(value);
  return text;
}

// 200,000 random conversations for each command of the window's table,
// in shards of their own (each with its own seed) so that they run side by
// side, each checked against the button's model (reference.h).
constexpr int kConversationShards = 4;

class CommandsProperty : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(CommandsProperty, OneMessageAfterItsPromptsAndExactSums) {
  const auto [which, shard] = GetParam();
  const layout::Button& row = layout::kButtons[which];
  const reference::Model& model = reference::kModels[which];
  Inputs inputs(20261218 + static_cast<std::uint64_t>(which * kConversationShards + shard));
  for (int run = 0; run < 200000 / kConversationShards; ++run) {
    std::vector<std::int64_t> values;
    std::vector<Answer> answers;
    for (std::size_t i = 0; i < row.prompts.size(); ++i) {
      std::int64_t value = inputs.next();
      answers.push_back(inputs.answerFor(value));
      values.push_back(value);
    }
    ScriptedDialogs dialogs(answers);
    row.run(dialogs, u".");
    ASSERT_EQ(dialogs.prompts.size(), row.prompts.size()) << row.name;
    ASSERT_EQ(dialogs.messages.size(), 1u) << row.name;
    ASSERT_EQ(dialogs.events.back(), u"! " + dialogs.messages[0]);
    // Compared as they are; made readable only for a failure's report.
    const std::u16string expected = model.message(values);
    ASSERT_TRUE(dialogs.messages[0] == expected)
        << row.name << " with" << spelled(values) << ": \"" << narrow(dialogs.messages[0])
        << "\", not \"" << narrow(expected) << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shards, CommandsProperty,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(layout::kButtons))),
                       ::testing::Range(0, kConversationShards)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
      return std::string(layout::kButtons[std::get<0>(info.param)].name) + "_" +
             std::to_string(std::get<1>(info.param));
    });

}  // namespace
}  // namespace termwise
