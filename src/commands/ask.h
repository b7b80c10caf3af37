// The prompt-and-read step that opens every command.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/dialogs.h"
#include "runtime/numeric.h"
#include "runtime/step.h"

namespace termwise::commands {

// One prompt and its conversion form a single step: an answer that is not
// a number, is out of range or was cancelled leaves the cell as it was.
inline void askInto(std::int32_t& cell, Dialogs& dialogs,
                    std::u16string_view prompt,
                    std::u16string_view decimalSeparator) {
  runStep([&] {
    cell = textToInt32(dialogs.askForText(prompt), decimalSeparator);
  });
}

}  // namespace termwise::commands
