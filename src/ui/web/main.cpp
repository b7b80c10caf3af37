// The page's side of the program: the commands of the window's table, run
// when the page asks (termwise_run), with the page's two dialogs. The page
// (page.js) hands the module it makes (createTermwise) what the dialogs
// were answered and the user's decimal separator; they cross into C++ here
// and nowhere else.
//
// A command cannot wait for the user here: the page's script must return
// to the browser for a dialog to show. So a command runs from its start
// with the answers the page has so far, each dialog it shows taking the
// next of them, and the first dialog that has none yet stops it (Waiting,
// which no step catches). The page then shows that dialog and, once it is
// answered or dismissed, runs the command again with one answer more. A
// command reads nothing but its answers and the separator, which stays the
// same for all of its runs, so each run takes the same way as the one
// before it up to where that one stopped.
#include <emscripten.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "layout.h"
#include "runtime/dialogs.h"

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
// answered yet.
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

// Runs the command of the table's row `row` as far as the page's answers
// take it. A command handles its own failures (StepFailure); anything else
// it throws, such as an allocation that failed, ends it here, as quietly
// as any failure, and the page is idle and usable again.
extern "C" EMSCRIPTEN_KEEPALIVE void termwise_run(int row) {
  using termwise::layout::kButtons;
  if (row < 0 || row >= static_cast<int>(std::size(kButtons))) return;
  try {
    PageDialogs dialogs;
    kButtons[row].run(dialogs, taken(decimalSeparatorOfPage()));
  } catch (...) {
  }
}
