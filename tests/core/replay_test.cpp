// Every command of the window's table, run again from its start with its
// answers cut short, shows the same dialogs as before up to the cut, and
// leaves at the cut: the rule of runtime/dialogs.h, on which the web page
// depends.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/command.h"
#include "expected.h"
#include "layout.h"
#include "scripted_dialogs.h"

namespace termwise {
namespace {

using testing::Answer;
using testing::kCancel;
using testing::narrow;

// What a page's dialog stops a command with: the dialog has no answer yet.
struct NoAnswerYet {};

// Answers the first `shown` dialogs from the script, then stops the command
// at the next one, as the page does; each dialog asked for is recorded.
class CutDialogs final : public Dialogs {
 public:
  CutDialogs(std::vector<Answer> answers, std::size_t shown)
      : answers_(std::move(answers)), shown_(shown) {}

  std::u16string askForText(std::u16string_view prompt) override {
    asked(u"? " + std::u16string(prompt));
    const std::size_t i = events.size() - 1;
    return i < answers_.size() ? answers_[i].value_or(std::u16string{}) : std::u16string{};
  }
  void showInformation(std::u16string_view message) override {
    asked(u"! " + std::u16string(message));
  }

  std::vector<std::u16string> events;

 private:
  void asked(std::u16string event) {
    events.push_back(std::move(event));
    if (events.size() > shown_) throw NoAnswerYet{};
  }

  std::vector<Answer> answers_;
  std::size_t shown_;
};

// What is wrong with running `command` again from its start, cut at each of
// its dialogs in turn, against its whole run with the same answers.
std::vector<std::string> replayProblems(const layout::Button& row,
                                        const std::vector<Answer>& answers,
                                        std::u16string_view separator = u".") {
  CutDialogs whole(answers, SIZE_MAX);
  row.run(whole, separator);
  std::vector<std::string> problems;
  for (std::size_t cut = 0; cut < whole.events.size(); ++cut) {
    CutDialogs part(answers, cut);
    bool left = false;
    try {
      row.run(part, separator);
    } catch (const NoAnswerYet&) {
      left = true;
    }
    const std::string at = "cut at dialog " + std::to_string(cut + 1) + ": ";
    if (!left) problems.push_back(at + "the command went on past the dialog that stopped it");
    const std::vector<std::u16string> before(whole.events.begin(),
                                             whole.events.begin() + static_cast<long>(cut) + 1);
    if (part.events != before) {
      std::string seen;
      for (const auto& e : part.events) seen += " [" + narrow(e) + "]";
      problems.push_back(at + "other dialogs than the whole run's:" + seen);
    }
  }
  return problems;
}

std::vector<Answer> answersOf(const expected::Conversation& c) {
  std::vector<Answer> answers;
  for (const expected::Reply& reply : c.replies) {
    answers.push_back(reply.confirmed() ? Answer(reply.text) : kCancel);
  }
  return answers;
}

TEST(Replay, EveryRowCutAtEachDialogShowsTheSameDialogsUpToTheCut) {
  for (const auto& [conversations, separator] :
       {std::pair{expected::conversations(), u"."}, std::pair{expected::sessionConversations(), u"."},
        std::pair{expected::commaConversations(), u","}}) {
    for (const expected::Conversation& c : conversations) {
      const layout::Button& row = layout::kButtons[c.button - expected::kButtons];
      for (const std::string& problem : replayProblems(row, answersOf(c), separator)) {
        ADD_FAILURE() << row.name << ", " << c.name << ": " << problem;
      }
    }
  }
}

// Commands that break the rule, in rows of their own: each must be caught.
void swallowsEverything(Dialogs& dialogs, std::int32_t) {
  try {
    dialogs.showInformation(u"first");
  } catch (...) {
  }
  dialogs.showInformation(u"second");
}

int runs = 0;  // what a command must not keep between its runs
void countsItsRuns(Dialogs& dialogs, std::int32_t) {
  ++runs;
  dialogs.showInformation(runs == 1 ? u"first run" : u"a later run");
}

constexpr std::u16string_view kOnePrompt[] = {layout::kFirstItem};
constexpr layout::Button kBreaksTheRule[] = {
    {"swallowsEverything", u"", u"", kOnePrompt, {}, commands::commandOf<&swallowsEverything>()},
    {"countsItsRuns", u"", u"", kOnePrompt, {}, commands::commandOf<&countsItsRuns>()},
};

TEST(Replay, ACommandThatBreaksTheRuleIsCaught) {
  for (const layout::Button& row : kBreaksTheRule) {
    runs = 0;
    EXPECT_FALSE(replayProblems(row, {u"1"}).empty()) << row.name << " passed";
  }
}

}  // namespace
}  // namespace termwise
