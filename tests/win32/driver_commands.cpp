// The commands from their buttons to their messages: the shared
// conversations, pasted answers no one should give, and a comma locale.
#include "driver.h"
#include "hostile_answers.h"

namespace termwise::testing {
// gtest prints a row by its name, not its (possibly 32767-character) answer.
void PrintTo(const HostileAnswer& row, std::ostream* out) { *out << row.name; }
}  // namespace termwise::testing

namespace termwise::driver {
namespace {

using Commands = StartedWith<Conversation>;

TEST_P(Commands, RunFromButtonToMessage) { run(program, GetParam()); }

// The shared conversations, as this driver has them.
std::vector<Conversation> sharedConversations() {
  std::vector<Conversation> rows;
  for (const ex::Conversation& c : ex::conversations()) {
    rows.push_back({c.name, rowOf(*c.button), c.replies, toWstring(c.message)});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Conversations, Commands, ::testing::ValuesIn(sharedConversations()),
    [](const auto& info) { return caseName(info.param.name); });

// --- Pasted answers no one should give ---

using Hostile = StartedWith<termwise::testing::HostileAnswer>;

// Read under the ordinary rules, and the window stays usable afterwards.
TEST_P(Hostile, AnswerIsReadAsANumberOrZero) {
  const auto& row = GetParam();
  const std::wstring message = toWstring(termwise::testing::sumOfFirstItemsMessage(row.readByWin32));
  run(program, {row.name, kType2, {typed(u"4"), typed(u"6"), pasted(row.answer)}, message});
  run(program, sumToLastItem("the next command"));
}

INSTANTIATE_TEST_SUITE_P(PastedAnswers, Hostile,
                         ::testing::ValuesIn(termwise::testing::hostileAnswers()),
                         [](const auto& info) { return caseName(info.param.name); });

// --- A user locale whose decimal separator is a comma ---

using CommaLocale = StartedWith<Conversation>;

TEST_P(CommaLocale, ReadsTheCommaAsTheSeparator) {
  wchar_t separator[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  ASSERT_STREQ(separator, L",") << "run with LC_ALL=de_DE.UTF-8, a comma locale";
  run(program, GetParam());
  expectClosingEndsTheProgram(program);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, CommaLocale,
    ::testing::Values(
        Conversation{"comma fractions are rounded", kType2,
                     {typed(u"2,5"), typed(u"3,5"), typed(u"4")}, toWstring(ex::sumOfFirstItemsMessage(4, 20))},
        Conversation{"a point is not a number", kType2, {typed(u"2.5"), typed(u"4"), typed(u"3")},
                     toWstring(ex::sumOfFirstItemsMessage(3, 12))},
        Conversation{"comma count rounds to even", kType2,
                     {typed(u"1"), typed(u"2"), typed(u"2,5")}, toWstring(ex::sumOfFirstItemsMessage(2, 3))}),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace termwise::driver
