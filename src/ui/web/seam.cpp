// The page's dialogs and decimal separator, as C++ sees them, and the one
// entry that the page calls (seam.h).
#include "seam.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

namespace {

// Texts cross as UTF-16 code units, whatever they hold (a NUL or a lone
// surrogate among them): C++ passes a pointer and a length; for a text of
// the page's, the page tells its length (-1: the dialog has no answer yet)
// and holds it until C++, which has made room for it, takes it (seam.js
// holds the conversions).
EM_JS(int, answerOnPage, (const char16_t* prompt, int length), {
  return termwiseHold(Module.answer(termwiseText(prompt, length)));
});

EM_JS(int, shownOnPage, (const char16_t* message, int length), {
  return Module.shown(termwiseText(message, length)) ? 1 : 0;
});

EM_JS(int, decimalSeparatorOfPage, (), {
  return termwiseHold(Module.decimalSeparator());
});

EM_JS(void, takeFromPage, (char16_t* room), {
  termwiseTake(room);
});

// Where a command stops when it comes to a dialog that has not been
// answered yet. No step catches it: a step catches only StepFailure.
struct Waiting {};

// Takes the text the page holds, of `length` code units.
std::u16string taken(int length) {
  if (length < 0) throw Waiting{};
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  takeFromPage(text.data());
  return text;
}

class PageDialogs final : public termwise::Dialogs {
 public:
  std::u16string askForText(std::u16string_view prompt) override {
    return taken(answerOnPage(prompt.data(), static_cast<int>(prompt.size())));
  }
  void showInformation(std::u16string_view message) override {
    if (!shownOnPage(message.data(), static_cast<int>(message.size()))) throw Waiting{};
  }
};

}  // namespace

// What the page calls when one of its buttons is activated.
extern "C" EMSCRIPTEN_KEEPALIVE void termwise_run(int row) {
  try {
    PageDialogs dialogs;
    termwise::web::runCommand(dialogs, taken(decimalSeparatorOfPage()), row);
  } catch (...) {
  }
}
