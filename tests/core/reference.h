// Independent reference models of the numeric rules and the commands, for
// randomised and fuzzed checks. They use 64-bit integers and strings only:
// no reals, no shared code with the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "expected.h"

namespace termwise::reference {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

inline bool fits(std::int64_t v) { return v >= kMin && v <= kMax; }

using expected::text;
inline const std::u16string kOutOfRange(expected::kOutOfRange);
inline const std::u16string kEqualItems(expected::kEqualItems);

// A typed answer read the simple way: trim, take a sign, split at the
// separator, and decide the rounding by comparing the fraction's digits
// with "5" as strings.
inline std::optional<std::int64_t> parse(std::u16string_view answer,
                                         std::u16string_view separator) {
  // Unicode's White_Space property, as its PropList.txt lists it.
  constexpr char16_t blanks[] = {0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020,
                                 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002,
                                 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F,
                                 0x3000};
  const auto blank = [&](char16_t c) {
    for (char16_t b : blanks) {
      if (b == c) return true;
    }
    return false;
  };
  std::u16string s(answer);
  while (!s.empty() && blank(s.front())) s.erase(s.begin());
  while (!s.empty() && blank(s.back())) s.pop_back();

  int sign = 1;
  if (!s.empty() && (s[0] == u'+' || s[0] == u'-')) {
    if (s[0] == u'-') sign = -1;
    s.erase(0, 1);
  }
  std::string whole;
  std::string fraction;
  std::size_t cut = separator.empty() ? std::u16string::npos : s.find(separator);
  std::u16string left = s.substr(0, cut);
  std::u16string right = cut == std::u16string::npos ? u"" : s.substr(cut + separator.size());
  for (char16_t c : left) {
    if (c < u'0' || c > u'9') return std::nullopt;
    whole += static_cast<char>(c);
  }
  for (char16_t c : right) {
    if (c < u'0' || c > u'9') return std::nullopt;
    fraction += static_cast<char>(c);
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;

  while (!whole.empty() && whole[0] == '0') whole.erase(0, 1);
  if (whole.size() > 10) return std::nullopt;
  std::int64_t value = whole.empty() ? 0 : std::stoll(whole);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty() && (fraction > "5" || (fraction == "5" && value % 2 == 1))) {
    value += 1;
  }
  value *= sign;
  if (!fits(value)) return std::nullopt;
  return value;
}

// x / y rounded to the nearest integer, halves to even.
inline std::int64_t divideRoundingHalfEven(std::int64_t x, std::int64_t y) {
  if (y < 0) {
    x = -x;
    y = -y;
  }
  std::int64_t q = x / y;
  std::int64_t r = x % y;
  if (r < 0) {
    q -= 1;
    r += y;
  }
  if (2 * r > y || (2 * r == y && q % 2 != 0)) q += 1;
  return q;
}

// The exact sum n/2 x (2a + (n-1)d), or nothing when a step overflows.
inline std::optional<std::int64_t> sum(std::int64_t a, std::int64_t d, std::int64_t n) {
  const std::int64_t bracket = 2 * a + (n - 1) * d;
  if (!fits(2 * a) || !fits(n - 1) || !fits((n - 1) * d) || !fits(bracket)) {
    return std::nullopt;
  }
  const std::int64_t twice = n * bracket;  // always even
  if (!fits(twice / 2)) return std::nullopt;
  return twice / 2;
}

// The message each command shows for the three values it read.
inline std::u16string rule(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t d = b - a;
  if (d != c - b || !fits(d)) return std::u16string(expected::kNotArithmetic);
  return expected::ruleMessage(a, d);
}

inline std::u16string sumToLastItem(std::int64_t a, std::int64_t b, std::int64_t l) {
  if (a == b) return kEqualItems;
  const std::int64_t d = b - a;
  if (!fits(d) || !fits(l - a) || !fits(l - a + d)) return kOutOfRange;
  const std::int64_t n = divideRoundingHalfEven(l - a + d, d);
  if (!fits(n)) return kOutOfRange;
  const auto s = sum(a, d, n);
  if (!s) return kOutOfRange;
  return expected::sumToLastItemMessage(*s);
}

inline std::u16string sumOfFirstItems(std::int64_t a, std::int64_t b, std::int64_t n) {
  const std::int64_t d = b - a;
  if (!fits(d)) return kOutOfRange;
  const auto s = sum(a, d, n);
  if (!s) return kOutOfRange;
  return expected::sumOfFirstItemsMessage(n, *s);
}

// Each button's model: the message its command shows for the numbers its
// prompts read, one for each prompt, in their order.
struct Model {
  const char* name;  // the button's
  std::size_t prompts;
  std::u16string (*message)(std::span<const std::int64_t> read);
};
inline constexpr Model kModels[] = {
    {"cmdType1", 3, [](std::span<const std::int64_t> v) { return sumToLastItem(v[0], v[1], v[2]); }},
    {"cmdType2", 3, [](std::span<const std::int64_t> v) { return sumOfFirstItems(v[0], v[1], v[2]); }},
    {"cmdRuleMaker", 3, [](std::span<const std::int64_t> v) { return rule(v[0], v[1], v[2]); }},
};

// Whether kModels has a model for each row of a table of buttons, in the
// table's order, each for as many numbers as its row has prompts.
template <typename Rows>
constexpr bool aModelForEachRow(const Rows& rows) {
  if (std::size(rows) != std::size(kModels)) return false;
  for (std::size_t i = 0; i < std::size(kModels); ++i) {
    if (std::string_view(rows[i].name) != kModels[i].name ||
        rows[i].prompts.size() != kModels[i].prompts) {
      return false;
    }
  }
  return true;
}

}  // namespace termwise::reference
