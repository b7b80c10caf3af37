// The two dialogs through which a command talks to the user. Each front end
// implements them with its toolkit; tests implement them with a script.
//
// The rule every command keeps, which the web page depends on (its script
// cannot wait for the user, so it runs a command from its start again
// with one answer more each time, and stops it by an exception at the
// first dialog that has no answer yet; ui/web/seam.h):
// - what a command shows depends on nothing but its answers and the
//   decimal separator: no clock, no state kept from an earlier run, no
//   chance;
// - a command catches nothing but StepFailure (runStep): any other
//   exception thrown by a dialog leaves the command at once.
// tests/core/replay_test.cpp runs every row of the window's table cut at
// each of its dialogs to hold each command to it.
#pragma once

#include <string>
#include <string_view>

namespace termwise {

// The title bar text of every dialog.
inline constexpr std::u16string_view applicationTitle = u"Termwise";

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows a modal prompt titled applicationTitle with `prompt`, an empty
  // one-line field, OK and Cancel. Returns the field's text untouched on OK
  // and an empty text on Cancel or when the prompt is closed.
  virtual std::u16string askForText(std::u16string_view prompt) = 0;

  // Shows a modal message titled applicationTitle with `message`, the
  // information icon and a single OK button; returns once it is dismissed.
  virtual void showInformation(std::u16string_view message) = 0;
};

}  // namespace termwise
