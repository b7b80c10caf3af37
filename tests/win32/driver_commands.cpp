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

INSTANTIATE_TEST_SUITE_P(
    Conversations, Commands, ::testing::ValuesIn(asDriven(ex::conversations())),
    [](const auto& info) { return caseName(info.param.name); });

// --- Pasted answers no one should give ---

using Hostile = StartedWith<termwise::testing::HostileAnswer>;

// Read under the ordinary rules, and the window stays usable afterwards.
// On purpose one command only, {4,6,...,n}, whose message shows the count
// that the last answer was read as.
TEST_P(Hostile, AnswerIsReadAsANumberOrZero) {
  const auto& row = GetParam();
  const std::wstring message = toWstring(termwise::testing::sumOfFirstItemsMessage(row.readByWin32));
  run(program, {row.name, rowOf(termwise::testing::kHostileButton),
                termwise::testing::hostileReplies(row.answer), message});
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
    Separators, CommaLocale, ::testing::ValuesIn(asDriven(ex::commaConversations())),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace termwise::driver
