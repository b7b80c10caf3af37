// A program for the page that stands in for the window's commands, so
// that the web tests can have the page show any message, of lines and
// texts that no command's message has today: every button asks one
// prompt, and shows its answer back as the message, with "\n" in it a
// line break and "\\" a backslash (a one-line field takes no line break
// of its own). The answer "\trap" stops the module itself where it is,
// as a failure of the WebAssembly (a stack overflow, memory that ran
// out) would, and shows no message.
#include <cstddef>
#include <string>

#include "seam.h"

void termwise::web::runCommand(Dialogs& dialogs, std::u16string_view, int) {
  const std::u16string answer = dialogs.askForText(u"Message");
  if (answer == u"\\trap") __builtin_trap();
  std::u16string message;
  for (std::size_t at = 0; at < answer.size(); ++at) {
    if (answer[at] == u'\\' && at + 1 < answer.size() && answer[at + 1] == u'n') {
      message += u'\n';
      ++at;
    } else if (answer[at] == u'\\' && at + 1 < answer.size() && answer[at + 1] == u'\\') {
      message += u'\\';
      ++at;
    } else {
      message += answer[at];
    }
  }
  dialogs.showInformation(message);
}
