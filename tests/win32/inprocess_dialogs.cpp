// The command dialogs in the window's own process: the message box's icon,
// and a failure inside a dialog that ends only its command.
#include "inprocess.h"

#include <cstdint>
#include <vector>

#include "failing_allocation.h"
#include "resource.h"
#include "win32dialogs.h"

namespace termwise::inprocess {
namespace {

// Watches for the message box on this thread, notes whether it shows the
// system's information icon, and dismisses it.
struct BoxWatch {
  HHOOK hook = nullptr;
  bool sawBox = false;
  bool sawInformationIcon = false;
};
BoxWatch* boxWatch = nullptr;

LRESULT CALLBACK watchBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && boxWatch && !boxWatch->sawBox) {
    const auto box = reinterpret_cast<HWND>(wParam);
    if (className(box) == L"#32770") {
      boxWatch->sawBox = true;
      const HICON information = LoadIconW(nullptr, IDI_INFORMATION);
      for (HWND child : children(box)) {
        if (reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == information) {
          boxWatch->sawInformationIcon = true;
        }
      }
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Window, MessageBoxShowsTheInformationIcon) {
  BoxWatch watch;
  boxWatch = &watch;
  watch.hook = SetWindowsHookExW(WH_CBT, watchBox, nullptr, GetCurrentThreadId());
  Win32Dialogs dialogs(instance(), frmMain.window());
  dialogs.showInformation(ex::sumToLastItemMessage(54));
  UnhookWindowsHookEx(watch.hook);
  boxWatch = nullptr;
  EXPECT_TRUE(watch.sawBox) << "the message box appeared";
  EXPECT_TRUE(watch.sawInformationIcon);
}

// Plays the user's part in the dialogs on this thread: answers each prompt
// from a script and dismisses each message, noting what they showed.
struct Conversation {
  explicit Conversation(std::vector<std::wstring> script, std::size_t failing = SIZE_MAX)
      : answers(std::move(script)), failingAnswer(failing) {}
  std::vector<std::wstring> answers;
  std::size_t failingAnswer;  // whose OK runs out of memory
  std::vector<std::wstring> prompts;
  std::vector<std::wstring> messages;
};
Conversation* conversation = nullptr;

LRESULT CALLBACK converse(int code, WPARAM wParam, LPARAM lParam) {
  const auto dialog = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && conversation && className(dialog) == L"#32770") {
    if (HWND field = GetDlgItem(dialog, IDC_PROMPT_ANSWER)) {
      const std::size_t at = conversation->prompts.size();
      conversation->prompts.push_back(windowText(GetDlgItem(dialog, IDC_PROMPT_TEXT)));
      const std::wstring answer = at < conversation->answers.size() ? conversation->answers[at] : L"";
      SetWindowTextW(field, answer.c_str());
      // Reading the answer back takes a string of its length, and UTF-16
      // strings hold one unit more for the terminator.
      if (at == conversation->failingAnswer) {
        termwise::testing::failNextAllocationOf((answer.size() + 1) * sizeof(char16_t));
      }
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    } else {
      for (HWND child : children(dialog)) {
        if (className(child) == L"Static" && !windowText(child).empty()) {
          conversation->messages.push_back(windowText(child));
        }
      }
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Runs a button's command to its end, as a click does, answering its
// dialogs from `script`.
void runCommand(HWND main, int buttonId, Conversation& script) {
  conversation = &script;
  const HHOOK hook = SetWindowsHookExW(WH_CBT, converse, nullptr, GetCurrentThreadId());
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(main, buttonId)));
  UnhookWindowsHookEx(hook);
  conversation = nullptr;
}

int dialogsOfThisThread() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) CALLBACK -> BOOL {
        if (className(w) == L"#32770") ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// Something other than StepFailure thrown inside a dialog (memory runs out
// as the prompt's dialog procedure reads a long answer) ends that command
// quietly, with no message; the window is still there and usable, and the
// next command runs to its message.
TEST_F(Window, AStrayExceptionEndsOnlyItsCommand) {
  HWND main = frmMain.window();
  Conversation failing({L"4", L"6", std::wstring(1000, L'7')}, 2);
  runCommand(main, idOf(ex::kType2), failing);
  EXPECT_TRUE(termwise::testing::allocationFailed()) << "the answer's allocation was tried";
  EXPECT_EQ(failing.prompts.size(), 3u);
  EXPECT_TRUE(failing.messages.empty()) << "a message after the failure: " << failing.messages[0];
  EXPECT_EQ(dialogsOfThisThread(), 0) << "a dialog was left behind";
  ASSERT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowEnabled(main)) << "the window takes input again";

  Conversation next({L"4", L"6", L"14"});
  runCommand(main, idOf(ex::kType1), next);
  ASSERT_EQ(next.messages.size(), 1u);
  EXPECT_EQ(next.messages[0], toWstring(ex::sumToLastItemMessage(54)));
}

}  // namespace
}  // namespace termwise::inprocess
