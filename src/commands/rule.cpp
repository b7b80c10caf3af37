#include <string>

#include "commands/commands.h"
#include "runtime/numeric.h"
#include "runtime/step.h"

namespace termwise::commands {

void cmdRuleMaker(Dialogs& dialogs, std::int32_t a, std::int32_t b, std::int32_t c) {
  std::int32_t d = 0;
  std::u16string rule;

  // Three 32-bit items whose difference overflows cannot be arithmetic (the
  // common difference of an arithmetic triple always fits), so a failed
  // check counts as unequal steps.
  bool arithmetic = false;
  runStep([&] { arithmetic = subInt32(b, a) == subInt32(c, b); });

  if (arithmetic) {
    runStep([&] { d = subInt32(b, a); });
    // The difference follows the bracket with no operator of its own:
    // 10 and -3 give 10+(n-1)-3.
    runStep([&] { rule = int32ToText(a) + u"+" + u"(n-1)" + int32ToText(d); });
    runStep([&] { dialogs.showInformation(u"The rule is: " + rule); });
  } else {
    runStep([&] { dialogs.showInformation(u"Sequence is not A.S."); });
  }
}

}  // namespace termwise::commands
