// Prints the expected texts (expected.h) as JSON, for the checks that are
// written in Python and shell: the window's caption, the title of the
// dialogs, the icon's spoken name, each button with its caption,
// description and prompts, the fixed messages, the conversations that
// every layer has (also those under a comma locale), and the hostile
// answers with what each front end reads them as (hostile_answers.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "expected.h"
#include "hostile_answers.h"

namespace {

namespace ex = termwise::expected;

// A JSON string of UTF-16 text: printable ASCII as it is, everything else
// (control characters, lone surrogates among them) as \uXXXX, so that
// every code unit reaches the reader.
std::string quoted(std::u16string_view text) {
  std::string out = "\"";
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    }
  }
  return out + "\"";
}

// A JSON list of what `item` makes of each element.
template <typename Range, typename Item>
std::string list(const Range& range, Item item, const char* separator = ", ") {
  std::string out = "[";
  bool first = true;
  for (const auto& element : range) {
    if (!first) out += separator;
    out += item(element);
    first = false;
  }
  return out + "]";
}

// An ASCII name as UTF-16.
std::u16string widened(const char* name) { return std::u16string(name, name + std::strlen(name)); }

const char* kindName(ex::Reply::Kind kind) {
  switch (kind) {
    case ex::Reply::Typed: return "typed";
    case ex::Reply::Pasted: return "pasted";
    case ex::Reply::Cancelled: return "cancelled";
    case ex::Reply::Closed: return "closed";
    case ex::Reply::TypedThenCancelled: return "typed then cancelled";
    case ex::Reply::TypedThenClosed: return "typed then closed";
  }
  return "?";
}

// A JSON list of replies, each its kind and its text.
std::string repliesOf(const std::vector<ex::Reply>& replies) {
  return list(replies, [](const ex::Reply& reply) {
    return std::string("{\"kind\": \"") + kindName(reply.kind) + "\", \"text\": " +
           quoted(reply.text) + "}";
  });
}

// A JSON list of conversations.
std::string conversationsOf(const std::vector<ex::Conversation>& all) {
  return list(all, [](const ex::Conversation& c) {
    return std::string("\n    {\"name\": ") + quoted(widened(c.name)) + ", \"button\": \"" +
           c.button->name + "\", \"replies\": " + repliesOf(c.replies) +
           ", \"message\": " + quoted(c.message) + "}";
  }, ",");
}

}  // namespace

int main() {
  std::string json = "{\n";
  json += "  \"window_caption\": " + quoted(ex::kWindowCaption) + ",\n";
  json += "  \"title\": " + quoted(ex::kTitle) + ",\n";
  json += "  \"information_icon\": " + quoted(ex::kInformationIcon) + ",\n";
  json += "  \"not_arithmetic\": " + quoted(ex::kNotArithmetic) + ",\n";
  json += "  \"out_of_range\": " + quoted(ex::kOutOfRange) + ",\n";
  json += "  \"equal_items\": " + quoted(ex::kEqualItems) + ",\n";
  json += "  \"web_update\": {\"notice\": " + quoted(ex::kWebUpdateNotice) + ", \"button\": " +
          quoted(ex::kWebUpdateButton) + "},\n";
  json += "  \"buttons\": " + list(ex::kButtons, [](const ex::Button& button) {
    return std::string("\n    {\"name\": \"") + button.name + "\", \"caption\": " +
           quoted(button.caption) + ", \"description\": " + quoted(button.description) +
           ", \"prompts\": " + list(button.prompts, quoted) + "}";
  }, ",") + ",\n";
  json += "  \"conversations\": " + conversationsOf(ex::conversations()) + ",\n";
  json += "  \"session_conversations\": " + conversationsOf(ex::sessionConversations()) + ",\n";
  json += "  \"comma_conversations\": " + conversationsOf(ex::commaConversations()) + ",\n";
  json += std::string("  \"hostile_button\": \"") + termwise::testing::kHostileButton.name + "\",\n";
  json += "  \"hostile_answers\": " +
          list(termwise::testing::hostileAnswers(), [](const termwise::testing::HostileAnswer& row) {
            return std::string("\n    {\"name\": ") + quoted(widened(row.name)) +
                   ", \"replies\": " + repliesOf(termwise::testing::hostileReplies(row.answer)) +
                   ", \"answer\": " + quoted(row.answer) + ", \"read_by_qt\": " +
                   std::to_string(row.readByQt) + ", \"read_by_win32\": " +
                   std::to_string(row.readByWin32) + ", \"read_by_web\": " +
                   std::to_string(row.readByWeb) + ", \"message_on_web\": " +
                   quoted(termwise::testing::sumOfFirstItemsMessage(row.readByWeb)) + "}";
          }, ",") + "\n}\n";
  std::fputs(json.c_str(), stdout);
  return 0;
}
