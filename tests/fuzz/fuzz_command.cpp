// One command fed fuzzed answers through the scripted dialogs. Built once
// per command, chosen by TERMWISE_FUZZ_COMMAND (1 rule, 2 sum to the last
// item, 3 sum of the first items). On every input the command asks exactly
// its three prompts and then shows exactly the one message that the
// reference gives for the values it read.
#include <cstdint>

#include "commands/commands.h"
#include "expected.h"
#include "fuzz_input.h"
#include "reference.h"
#include "scripted_dialogs.h"

namespace {

namespace reference = termwise::reference;

struct Subject {
  void (*run)(termwise::Dialogs&, std::u16string_view);
  std::u16string (*expected)(std::int64_t, std::int64_t, std::int64_t);
  const termwise::expected::Button& button;  // its prompts
};

#if TERMWISE_FUZZ_COMMAND == 1
const Subject kSubject{termwise::commands::cmdRuleMaker, reference::rule,
                       termwise::expected::kRuleMaker};
#elif TERMWISE_FUZZ_COMMAND == 2
const Subject kSubject{termwise::commands::cmdType1, reference::sumToLastItem,
                       termwise::expected::kType1};
#elif TERMWISE_FUZZ_COMMAND == 3
const Subject kSubject{termwise::commands::cmdType2, reference::sumOfFirstItems,
                       termwise::expected::kType2};
#else
#error "TERMWISE_FUZZ_COMMAND must be 1, 2 or 3"
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using termwise::fuzz::fail;
  const auto input = termwise::fuzz::decode(data, size);
  const auto typed = termwise::fuzz::answers(input.text);

  termwise::testing::ScriptedDialogs dialogs({typed[0], typed[1], typed[2]});
  kSubject.run(dialogs, input.separator);

  if (dialogs.prompts.size() != 3) fail("not exactly three prompts");
  if (dialogs.prompts[0] != kSubject.button.prompts[0] ||
      dialogs.prompts[1] != kSubject.button.prompts[1] ||
      dialogs.prompts[2] != kSubject.button.prompts[2]) {
    fail("wrong prompt");
  }
  if (dialogs.messages.size() != 1 || dialogs.events.size() != 4) {
    fail("not exactly one message after the prompts");
  }
  std::int64_t cells[3];
  for (int i = 0; i < 3; ++i) {
    cells[i] = reference::parse(typed[i], input.separator).value_or(0);
  }
  if (dialogs.messages[0] != kSubject.expected(cells[0], cells[1], cells[2])) {
    fail("the message differs from the reference");
  }
  return 0;
}
