#include "win32dialogs.h"

#include <exception>
#include <string>

#include "resource.h"

namespace {

struct PromptState {
  std::u16string prompt;
  std::u16string answer;
  // What the dialog procedure threw: it may not leave the procedure, whose
  // callers are user32's, so askForText throws it again once the dialog is
  // gone.
  std::exception_ptr failure;
};

// The longest answer the field takes, as in the platform's own default.
constexpr int kAnswerLimit = 32767;

INT_PTR handlePrompt(HWND dialog, UINT message, WPARAM wParam,
                     LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<PromptState*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const std::u16string title(termwise::applicationTitle);
      SetWindowTextW(dialog, wideChars(title));
      SetDlgItemTextW(dialog, IDC_PROMPT_TEXT, wideChars(state->prompt));
      SendDlgItemMessageW(dialog, IDC_PROMPT_ANSWER, EM_SETLIMITTEXT,
                          kAnswerLimit, 0);
      return TRUE;  // the focus goes to the answer field, the first tab stop
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          auto* state = reinterpret_cast<PromptState*>(
              GetWindowLongPtrW(dialog, DWLP_USER));
          HWND field = GetDlgItem(dialog, IDC_PROMPT_ANSWER);
          const int length = GetWindowTextLengthW(field);
          std::u16string answer(static_cast<std::size_t>(length), u'\0');
          if (length > 0) {
            const int copied = GetWindowTextW(
                field, reinterpret_cast<wchar_t*>(answer.data()), length + 1);
            answer.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
          }
          state->answer = std::move(answer);
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:  // also the close box and Escape
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

INT_PTR CALLBACK promptProc(HWND dialog, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  try {
    return handlePrompt(dialog, message, wParam, lParam);
  } catch (...) {
    auto* state =
        reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (state && !state->failure) state->failure = std::current_exception();
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
}

}  // namespace

std::u16string Win32Dialogs::askForText(std::u16string_view prompt) {
  PromptState state{std::u16string(prompt), {}, {}};
  const INT_PTR result =
      DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_PROMPT), owner_,
                      promptProc, reinterpret_cast<LPARAM>(&state));
  if (state.failure) std::rethrow_exception(state.failure);
  if (result != IDOK) return {};
  return state.answer;
}

void Win32Dialogs::showInformation(std::u16string_view message) {
  const std::u16string text(message);
  const std::u16string title(termwise::applicationTitle);
  MessageBoxW(owner_, wideChars(text), wideChars(title), MB_ICONINFORMATION | MB_OK);
}
