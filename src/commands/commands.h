// The commands of the main window. Each takes the numbers that its prompts
// read, one for each prompt and in their order (a prompt whose answer was
// no number gave 0), works out its result and shows exactly one message.
// Which prompts a command asks is its row's business (the window's table,
// ui/layout.h): command.h asks them and then runs the command.
#pragma once

#include <cstdint>

#include "runtime/dialogs.h"

namespace termwise::commands {

// The general term a+(n-1)d from the first three items a, b and c, or
// "Sequence is not A.S." when their steps differ.
void cmdRuleMaker(Dialogs& dialogs, std::int32_t a, std::int32_t b, std::int32_t c);

// The sum of the sequence from its first item a, second item b and last
// item l.
void cmdType1(Dialogs& dialogs, std::int32_t a, std::int32_t b, std::int32_t l);

// The sum of the first n items from the first item a and the second item b.
void cmdType2(Dialogs& dialogs, std::int32_t a, std::int32_t b, std::int32_t n);

// S = n/2 x (2a + (n-1)d): the bracket in checked 32-bit arithmetic, the
// product as a real rounded back. Throws StepFailure when the bracket or
// the sum lies outside the 32-bit range.
[[nodiscard]] std::int32_t seriesSum(std::int32_t a, std::int32_t d,
                                     std::int32_t n);

}  // namespace termwise::commands
