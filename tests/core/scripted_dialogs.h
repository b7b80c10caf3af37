// A Dialogs double that answers prompts from a script and records, in
// order, every prompt and message a command shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dialogs.h"

namespace termwise::testing {

// An answer in a script: the typed text, or kCancel.
using Answer = std::optional<std::u16string>;
inline const Answer kCancel = std::nullopt;

class ScriptedDialogs final : public Dialogs {
 public:
  explicit ScriptedDialogs(std::vector<Answer> answers)
      : answers_(std::move(answers)) {}

  std::u16string askForText(std::u16string_view prompt) override {
    prompts.emplace_back(prompt);
    events.push_back(u"? " + std::u16string(prompt));
    // Past the end of the script the user cancels.
    if (next_ >= answers_.size()) return {};
    const Answer& answer = answers_[next_++];
    return answer.value_or(std::u16string{});
  }

  void showInformation(std::u16string_view message) override {
    messages.emplace_back(message);
    events.push_back(u"! " + std::u16string(message));
  }

  std::vector<std::u16string> prompts;
  std::vector<std::u16string> messages;
  std::vector<std::u16string> events;  // prompts and messages interleaved

 private:
  std::vector<Answer> answers_;
  std::size_t next_ = 0;
};

// UTF-16 to UTF-8 for failure messages; the program's texts are ASCII, and
// anything else is shown as \uXXXX.
inline std::string narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
    }
  }
  return out;
}

}  // namespace termwise::testing
