// Every command of the window fed fuzzed answers through the scripted
// dialogs: the first byte picks the command (its row in the window's
// table), the rest are its answers, one for each of the row's prompts
// (fuzz_input.h). On every input the command asks exactly its prompts and
// then shows exactly the one message that the reference gives for the
// values it read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "expected.h"
#include "fuzz_input.h"
#include "layout.h"
#include "reference.h"
#include "scripted_dialogs.h"

namespace {

namespace ex = termwise::expected;
namespace layout = termwise::layout;
namespace reference = termwise::reference;

static_assert(ex::describesEachRow(layout::kButtons),
              "every button of the window's table needs its row in tests/common/expected.h");
static_assert(reference::aModelForEachRow(layout::kButtons),
              "every button of the window's table needs its model in tests/core/reference.h");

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
  const std::size_t row = data[0] % std::size(layout::kButtons);
  rowsReached.reached(row);
  const ex::Button& described = ex::kButtons[row];  // its prompts, as users are told
  const auto input = termwise::fuzz::decode(data + 1, size - 1);
  const auto typed = termwise::fuzz::answers(input.text, described.prompts.size());

  termwise::testing::ScriptedDialogs dialogs({typed.begin(), typed.end()});
  layout::kButtons[row].run(dialogs, input.separator);

  if (dialogs.prompts.size() != described.prompts.size()) fail("not exactly the button's prompts");
  for (std::size_t i = 0; i < dialogs.prompts.size(); ++i) {
    if (dialogs.prompts[i] != described.prompts[i]) fail("wrong prompt");
  }
  if (dialogs.messages.size() != 1 || dialogs.events.size() != dialogs.prompts.size() + 1) {
    fail("not exactly one message after the prompts");
  }
  std::vector<std::int64_t> cells;
  for (const std::u16string& answer : typed) {
    cells.push_back(reference::parse(answer, input.separator).value_or(0));
  }
  if (dialogs.messages[0] != reference::kModels[row].message(cells)) {
    fail("the message differs from the reference");
  }
  return 0;
}
