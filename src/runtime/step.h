// The continue-on-failure rule every command runs under.
#pragma once

#include <utility>

#include "runtime/numeric.h"

namespace termwise {

// Runs one step of a command. When an operation inside it throws
// StepFailure, the step ends there: whatever it had not yet assigned keeps
// its earlier value, the dialogs it would have shown later are not shown,
// and the command goes on with its next step. A failure is never reported
// to the user; the return value (whether the step completed) is for the
// command's own use.
template <typename Step>
bool runStep(Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const StepFailure&) {
    return false;
  }
}

}  // namespace termwise
