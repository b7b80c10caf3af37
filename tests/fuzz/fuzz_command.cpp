// Every command of the window fed fuzzed answers through the scripted
// dialogs: the first byte picks the command (its row in the window's
// table), the rest are the answers (fuzz_input.h). On every input the
// command asks exactly its prompts and then shows exactly the one message
// that the reference gives for the values it read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "expected.h"
#include "fuzz_input.h"
#include "layout.h"
#include "reference.h"
#include "scripted_dialogs.h"

namespace {

namespace ex = termwise::expected;
namespace layout = termwise::layout;
namespace reference = termwise::reference;

// What each button's command must show, in the order of the window's table.
struct Subject {
  const ex::Button& button;  // its name and prompts, as users are told
  std::u16string (*expected)(std::int64_t, std::int64_t, std::int64_t);
};
constexpr Subject kSubjects[] = {
    {ex::kType1, reference::sumToLastItem},
    {ex::kType2, reference::sumOfFirstItems},
    {ex::kRuleMaker, reference::rule},
};
static_assert(std::size(kSubjects) == std::size(layout::kButtons),
              "every button of the window's table needs its reference here");
constexpr bool inTheTablesOrder() {
  for (std::size_t i = 0; i < std::size(kSubjects); ++i) {
    if (std::string_view(kSubjects[i].button.name) != layout::kButtons[i].name) return false;
  }
  return true;
}
static_assert(inTheTablesOrder(), "the subjects follow the window's table, row by row");

// The rows that inputs reached. A run of at least as many inputs as there
// are rows (the seeds hold one for each) that never reached one of them
// fails as it ends: a command the first byte cannot pick is never fuzzed.
class RowsReached {
 public:
  void reached(std::size_t row) {
    reached_[row] = true;
    ++inputs_;
  }
  ~RowsReached() {
    if (inputs_ < std::size(reached_)) return;
    bool all = true;
    for (std::size_t row = 0; row < std::size(reached_); ++row) {
      if (!reached_[row]) {
        std::fprintf(stderr, "fuzz_command: no input reached row %zu (%s)\n", row,
                     layout::kButtons[row].name);
        all = false;
      }
    }
    if (!all) std::_Exit(1);
  }

 private:
  bool reached_[std::size(layout::kButtons)] = {};
  std::size_t inputs_ = 0;
};
RowsReached rowsReached;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using termwise::fuzz::fail;
  if (size == 0) return 0;
  const std::size_t row = data[0] % std::size(kSubjects);
  const Subject& subject = kSubjects[row];
  rowsReached.reached(row);
  const auto input = termwise::fuzz::decode(data + 1, size - 1);
  const auto typed = termwise::fuzz::answers(input.text);

  termwise::testing::ScriptedDialogs dialogs({typed[0], typed[1], typed[2]});
  layout::kButtons[row].run(dialogs, input.separator);

  if (dialogs.prompts.size() != std::size(subject.button.prompts)) {
    fail("not exactly the button's prompts");
  }
  for (std::size_t i = 0; i < dialogs.prompts.size(); ++i) {
    if (dialogs.prompts[i] != subject.button.prompts[i]) fail("wrong prompt");
  }
  if (dialogs.messages.size() != 1 || dialogs.events.size() != dialogs.prompts.size() + 1) {
    fail("not exactly one message after the prompts");
  }
  std::int64_t cells[3];
  for (int i = 0; i < 3; ++i) {
    cells[i] = reference::parse(typed[i], input.separator).value_or(0);
  }
  if (dialogs.messages[0] != subject.expected(cells[0], cells[1], cells[2])) {
    fail("the message differs from the reference");
  }
  return 0;
}
