// Answers no one should give, pasted whole into the last prompt of
// {4,6,...,n} on each front end: the longest text a field takes, control
// characters, broken UTF-16 and digits that are not ASCII. That command's
// message shows the count that was read (4, 6, ... to n items sum to
// n(n+3)), so every row says what its answer reads as: a number, or 0 for
// "not a number".
//
// The front ends' fields differ in one way, on purpose, and the rows that
// meet it have a column each: a Win32 one-line edit pastes only what comes
// before the first line break, and the Win32 clipboard's text ends at the
// first NUL, while a Qt line edit takes the whole text, and a browser's
// one-line field makes each line break of what is pasted into it a blank.
// So "1\n2" is no number on Qt (a line break inside it) nor in a browser
// (a blank inside it), but reads as 1 on Win32.
#pragma once

#include <string>
#include <vector>

#include "expected.h"

namespace termwise::testing {

// The longest answer either prompt's field takes.
inline constexpr std::size_t kAnswerLimit = 32767;

struct HostileAnswer {
  const char* name;
  std::u16string answer;
  int readByQt;
  int readByWin32;
  int readByWeb;
};

inline std::vector<HostileAnswer> hostileAnswers() {
  const std::size_t full = kAnswerLimit;
  return {
      {"full length of nines", std::u16string(full, u'9'), 0, 0, 0},
      {"full length, zeros then 7", std::u16string(full - 1, u'0') + u"7", 7, 7, 7},
      {"longer than the field", std::u16string(full - 1, u'0') + u"78", 7, 7, 7},
      {"full length of blanks", std::u16string(full, u' '), 0, 0, 0},
      {"full length of letters", std::u16string(full, u'x'), 0, 0, 0},
      // A pasted cell or line brings its line break: around the number it
      // is a blank; inside it, Qt and a browser have no number and Win32
      // keeps the first line.
      {"line break inside", u"1\n2", 0, 1, 0},
      {"line break after", u"12\r\n", 12, 12, 12},
      {"line break before", u"\n4", 4, 0, 4},
      {"two line breaks after", u"14\n\n", 14, 14, 14},
      {"line separator after", u"6\u2028", 6, 6, 6},
      {"NUL inside", std::u16string(u"1\0" u"2", 3), 0, 1, 0},
      {"lone high surrogate", u"5\xD800", 0, 0, 0},
      {"lone low surrogate", u"\xDC00" u"5", 0, 0, 0},
      {"Arabic-Indic digits", u"\u0663\u0664", 0, 0, 0},
      {"full-width digits", u"\uFF13\uFF14", 0, 0, 0},
      {"right-to-left mark", u"\u200F" u"5", 0, 0, 0},
      {"no-break spaces around", u"\u00A0" u"5\u00A0", 5, 5, 5},
  };
}

// The button whose last prompt they go to, and the replies of its
// conversation: 4 and 6 typed, then the answer pasted.
inline constexpr const expected::Button& kHostileButton = expected::kType2;
inline std::vector<expected::Reply> hostileReplies(std::u16string_view answer) {
  return {expected::typed(u"4"), expected::typed(u"6"), expected::pasted(answer)};
}

// The message of {4,6,...,n} for a count of n.
inline std::u16string sumOfFirstItemsMessage(int n) {
  return expected::sumOfFirstItemsMessage(n, static_cast<long long>(n) * (n + 3));
}

}  // namespace termwise::testing
