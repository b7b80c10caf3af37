// The page's side of the program: the commands of the window's table, run
// when the page asks (termwise_run), with the page's two dialogs. The page
// (page.js) hands the dialogs and the user's decimal separator to the
// module it makes (createTermwise); they cross into C++ here and nowhere
// else. The prompt and the message wait for the user without blocking the
// browser: Asyncify unwinds the command while a dialog is up and resumes it
// with the answer.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string>
#include <string_view>

#include "layout.h"
#include "runtime/dialogs.h"

namespace {

// Texts cross as UTF-16 code units, whatever they hold (a NUL or a lone
// surrogate among them): C++ passes a pointer and a length; what the page
// answers comes back in memory from malloc, its length in the first two
// units, and C++ frees it (seam.js holds the conversions).
EM_ASYNC_JS(char16_t*, askForTextOnPage, (const char16_t* prompt, int length), {
  return termwiseCopy(await Module.askForText(termwiseText(prompt, length)));
});

EM_ASYNC_JS(void, showInformationOnPage, (const char16_t* message, int length), {
  await Module.showInformation(termwiseText(message, length));
});

EM_JS(char16_t*, decimalSeparatorOfPage, (), {
  return termwiseCopy(Module.decimalSeparator());
});

// Takes a text that the page copied into malloc's memory.
std::u16string taken(char16_t* copied) {
  if (!copied) throw std::bad_alloc();
  const auto length = static_cast<std::size_t>(copied[0]) |
                      static_cast<std::size_t>(copied[1]) << 16;
  std::u16string text(copied + 2, length);
  std::free(copied);
  return text;
}

class PageDialogs final : public termwise::Dialogs {
 public:
  std::u16string askForText(std::u16string_view prompt) override {
    return taken(askForTextOnPage(prompt.data(), static_cast<int>(prompt.size())));
  }
  void showInformation(std::u16string_view message) override {
    showInformationOnPage(message.data(), static_cast<int>(message.size()));
  }
};

}  // namespace

// Runs the command of the table's row `row` to its end: its prompts, then
// its message. A command handles its own failures (StepFailure); anything
// else it throws, such as an allocation that failed, ends it here, as
// quietly as any failure, and the page is idle and usable again.
extern "C" EMSCRIPTEN_KEEPALIVE void termwise_run(int row) {
  using termwise::layout::kButtons;
  if (row < 0 || row >= static_cast<int>(std::size(kButtons))) return;
  try {
    PageDialogs dialogs;
    kButtons[row].run(dialogs, taken(decimalSeparatorOfPage()));
  } catch (...) {
  }
}
