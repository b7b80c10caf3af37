// What the program must show, as its users are told it: every fixed text
// of the window, its buttons, prompts and messages, typed once for every
// test layer (the core, the Qt and the Win32 front ends, and, through
// print_expected, the checks written in Python and shell). Written from
// the program's description, not from its code, so that a test comparing
// the program with these catches a text that changed by mistake.
//
// A message change touches the command and this file; a new command has a
// row in kButtons here, and its conversations below.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace termwise::expected {

inline constexpr std::u16string_view kWindowCaption = u"Tovrin's A.S. sum calculator";
// The title of every prompt and message.
inline constexpr std::u16string_view kTitle = u"Termwise";
// What a screen reader calls the message's icon.
inline constexpr std::u16string_view kInformationIcon = u"Information";

inline constexpr std::u16string_view kFirstItem = u"Type first item in the sequence";
inline constexpr std::u16string_view kSecondItem = u"Type second item in the sequence";
inline constexpr std::u16string_view kThirdItem = u"Type third item in the sequence";
inline constexpr std::u16string_view kLastItem = u"Type last item in the sequence";
inline constexpr std::u16string_view kLastItemIndex = u"Type last item index in the sequence";

struct Button {
  const char* name;  // the button's object name
  std::u16string_view caption;
  std::u16string_view description;  // what a screen reader says it does
  std::span<const std::u16string_view> prompts;  // in the order they are asked
};

inline constexpr std::u16string_view kType1Prompts[] = {kFirstItem, kSecondItem, kLastItem};
inline constexpr std::u16string_view kType2Prompts[] = {kFirstItem, kSecondItem, kLastItemIndex};
inline constexpr std::u16string_view kRuleMakerPrompts[] = {kFirstItem, kSecondItem, kThirdItem};

// Top to bottom, which is also tab order.
inline constexpr Button kButtons[] = {
    {"cmdType1", u"{4,6,...,14}",
     u"Sum of an arithmetic sequence from its first, second and last items", kType1Prompts},
    {"cmdType2", u"{4,6,...,n}", u"Sum of the first n items of an arithmetic sequence",
     kType2Prompts},
    {"cmdRuleMaker", u"Tn=a+(n-1)d",
     u"General term a+(n-1)d of an arithmetic sequence from its first three items",
     kRuleMakerPrompts},
};
inline constexpr std::size_t kButtonCount = std::size(kButtons);

// Whether kButtons has a row for each row of a table of buttons (the
// window's), in its order, with as many prompts.
template <typename Rows>
constexpr bool describesEachRow(const Rows& rows) {
  if (std::size(rows) != std::size(kButtons)) return false;
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    if (std::string_view(rows[i].name) != kButtons[i].name ||
        rows[i].prompts.size() != kButtons[i].prompts.size()) {
      return false;
    }
  }
  return true;
}
inline constexpr const Button& kType1 = kButtons[0];
inline constexpr const Button& kType2 = kButtons[1];
inline constexpr const Button& kRuleMaker = kButtons[2];

// What the web page says once its service worker has kept a new release,
// and the button beside it that opens the new release at once.
inline constexpr std::u16string_view kWebUpdateNotice =
    u"A new version of Termwise is ready: it opens on your next visit.";
inline constexpr std::u16string_view kWebUpdateButton = u"Open it now";

// The messages.
inline constexpr std::u16string_view kNotArithmetic = u"Sequence is not A.S.";
inline constexpr std::u16string_view kOutOfRange =
    u"The sum can't be worked out: the numbers are out of range";
inline constexpr std::u16string_view kEqualItems =
    u"The sum can't be worked out: the first and second items are equal";

inline std::u16string text(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// "The rule is: 10+(n-1)-3"
inline std::u16string ruleMessage(std::int64_t first, std::int64_t step) {
  return u"The rule is: " + text(first) + u"+(n-1)" + text(step);
}

// "The sum is = 54"
inline std::u16string sumToLastItemMessage(std::int64_t sum) {
  return u"The sum is = " + text(sum);
}

// "The sum = 5 = 40": the count of items, then the sum.
inline std::u16string sumOfFirstItemsMessage(std::int64_t count, std::int64_t sum) {
  return u"The sum = " + text(count) + u" = " + text(sum);
}

// One answer to a prompt, as a user gives it, for every test layer: typed
// key by key, or pasted at once; and only an answer confirmed with OK is
// read: whatever was typed before Cancel or the close box is not.
struct Reply {
  enum Kind { Typed, Pasted, Cancelled, Closed, TypedThenCancelled, TypedThenClosed };
  Kind kind;
  std::u16string text;
  bool confirmed() const { return kind == Typed || kind == Pasted; }
};
inline Reply typed(std::u16string_view text) { return {Reply::Typed, std::u16string(text)}; }
inline Reply pasted(std::u16string_view text) { return {Reply::Pasted, std::u16string(text)}; }
inline const Reply kCancelled{Reply::Cancelled, {}};
inline const Reply kClosed{Reply::Closed, {}};
inline Reply typedThenCancelled(std::u16string_view text) {
  return {Reply::TypedThenCancelled, std::u16string(text)};
}
inline Reply typedThenClosed(std::u16string_view text) {
  return {Reply::TypedThenClosed, std::u16string(text)};
}

// A command from its button to its message.
struct Conversation {
  const char* name;
  const Button* button;
  std::vector<Reply> replies;  // one for each of the button's prompts
  std::u16string message;
};

// The conversations that every layer has, from the commands with scripted
// dialogs to each front end's real window and dialogs; each button has
// some (the tests check it).
inline std::vector<Conversation> conversations() {
  return {
      {"rule, falling", &kRuleMaker, {typed(u"10"), typed(u"7"), typed(u"4")},
       ruleMessage(10, -3)},
      {"rule, not arithmetic", &kRuleMaker, {typed(u"1"), typed(u"2"), typed(u"4")},
       std::u16string(kNotArithmetic)},
      {"rule, cancel and close count as 0", &kRuleMaker, {kCancelled, kClosed, typed(u"0")},
       ruleMessage(0, 0)},
      {"rule, typed then closed counts as 0", &kRuleMaker,
       {typedThenClosed(u"7"), typed(u"2"), typed(u"4")}, ruleMessage(0, 2)},
      {"rule, letters count as 0", &kRuleMaker, {typed(u"abc"), typed(u"2"), typed(u"4")},
       ruleMessage(0, 2)},
      {"sum to last item", &kType1, {typed(u"4"), typed(u"6"), typed(u"14")},
       sumToLastItemMessage(54)},
      {"sum to last item, blanks and a rounded count", &kType1,
       {typed(u" 4 "), typed(u"6"), typed(u"17")}, sumToLastItemMessage(88)},
      {"sum to last item, too large", &kType1, {typed(u"1"), typed(u"2"), typed(u"100000")},
       std::u16string(kOutOfRange)},
      {"sum to last item, equal items", &kType1, {typed(u"3"), typed(u"3"), typed(u"9")},
       std::u16string(kEqualItems)},
      // 4, 0, 14 step by -4, a count of -1.5 that rounds to -2; with the
      // typed 6 kept it would be 54.
      {"sum to last item, typed then cancelled counts as 0", &kType1,
       {typed(u"4"), typedThenCancelled(u"6"), typed(u"14")}, sumToLastItemMessage(-20)},
      {"sum of first items", &kType2, {typed(u"4"), typed(u"6"), typed(u"5")},
       sumOfFirstItemsMessage(5, 40)},
      {"sum of first items, fractions", &kType2, {typed(u"2.5"), typed(u"3.5"), typed(u"4")},
       sumOfFirstItemsMessage(4, 20)},
      {"sum of first items, all cancelled", &kType2, {kCancelled, kCancelled, kCancelled},
       sumOfFirstItemsMessage(0, 0)},
      {"sum of first items, typed then cancelled counts as 0", &kType2,
       {typed(u"4"), typed(u"6"), typedThenCancelled(u"5")}, sumOfFirstItemsMessage(0, 0)},
      {"sum of first items, typed then closed counts as 0", &kType2,
       {typed(u"4"), typed(u"6"), typedThenClosed(u"5")}, sumOfFirstItemsMessage(0, 0)},
      {"sum of first items, count overflows", &kType2,
       {typed(u"4"), typed(u"6"), typed(u"-2147483648")}, std::u16string(kOutOfRange)},
  };
}

// One conversation for each button that the long sessions run over and
// over, answers of every kind among them.
inline std::vector<Conversation> sessionConversations() {
  return {
      {"session, sum to last item", &kType1, {typed(u"4"), typed(u"6"), typed(u"14")},
       sumToLastItemMessage(54)},
      {"session, sum of first items", &kType2, {typed(u"4"), kCancelled, typed(u"abc")},
       sumOfFirstItemsMessage(0, 0)},
      {"session, rule", &kRuleMaker, {typed(u"10"), typed(u"7"), kClosed},
       std::u16string(kNotArithmetic)},
  };
}

// The conversations under a locale whose decimal separator is a comma
// (de_DE): "2,5" is a number and "2.5" is not. Each button has one or more.
inline std::vector<Conversation> commaConversations() {
  return {
      {"comma fractions are rounded", &kType2, {typed(u"2,5"), typed(u"3,5"), typed(u"4")},
       sumOfFirstItemsMessage(4, 20)},
      {"a point is not a number", &kType2, {typed(u"2.5"), typed(u"4"), typed(u"3")},
       sumOfFirstItemsMessage(3, 12)},
      {"comma count rounds to even", &kType2, {typed(u"1"), typed(u"2"), typed(u"2,5")},
       sumOfFirstItemsMessage(2, 3)},
      {"rule with a comma", &kRuleMaker, {typed(u"2,5"), typed(u"3,5"), typed(u"5")},
       std::u16string(kNotArithmetic)},
      {"grouping is not a number", &kType1, {typed(u"1.000"), typed(u"2"), typed(u"4")},
       sumToLastItemMessage(6)},
  };
}

}  // namespace termwise::expected
