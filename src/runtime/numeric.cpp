#include "runtime/numeric.h"

#include <cmath>
#include <limits>

namespace termwise {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t checked(std::int64_t exact) {
  if (exact < kMin || exact > kMax) throw StepFailure{};
  return static_cast<std::int32_t>(exact);
}

// The Unicode White_Space characters: space, tab, the line and page breaks
// (LF, VT, FF, CR, NEL, LINE and PARAGRAPH SEPARATOR) and the space
// separators, no-break space among them. A number pasted from a
// spreadsheet cell or a text file ends in a line break.
bool isBlank(char16_t c) {
  return (c >= u'\t' && c <= u'\r') || c == u' ' || c == u'\u0085' ||
         c == u'\u00A0' || c == u'\u1680' ||
         (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' ||
         c == u'\u2029' || c == u'\u202F' || c == u'\u205F' ||
         c == u'\u3000';
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::int32_t addInt32(std::int32_t x, std::int32_t y) {
  return checked(std::int64_t{x} + y);
}

std::int32_t subInt32(std::int32_t x, std::int32_t y) {
  return checked(std::int64_t{x} - y);
}

std::int32_t mulInt32(std::int32_t x, std::int32_t y) {
  return checked(std::int64_t{x} * y);
}

std::int32_t textToInt32(std::u16string_view text,
                         std::u16string_view decimalSeparator) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  const std::u16string_view number = text.substr(begin, end - begin);

  std::size_t pos = 0;
  bool negative = false;
  if (pos < number.size() && (number[pos] == u'-' || number[pos] == u'+')) {
    negative = number[pos] == u'-';
    ++pos;
  }

  // The whole part is gathered only while it can still be in range; past
  // eleven significant digits the number is out of range whatever follows,
  // but the rest is still read so that malformed text fails as such.
  std::int64_t whole = 0;
  bool tooLarge = false;
  std::size_t digits = 0;
  for (; pos < number.size() && isDigit(number[pos]); ++pos, ++digits) {
    if (!tooLarge) {
      whole = whole * 10 + (number[pos] - u'0');
      if (whole > kMax + 1) tooLarge = true;
    }
  }

  // Rounding on the exact decimal value needs only the first fraction digit
  // and whether any later digit is nonzero.
  int firstFraction = 0;
  bool restNonzero = false;
  if (!decimalSeparator.empty() &&
      number.substr(pos, decimalSeparator.size()) == decimalSeparator) {
    pos += decimalSeparator.size();
    const std::size_t fractionStart = pos;
    for (; pos < number.size() && isDigit(number[pos]); ++pos, ++digits) {
      const int digit = number[pos] - u'0';
      if (pos == fractionStart) {
        firstFraction = digit;
      } else if (digit != 0) {
        restNonzero = true;
      }
    }
  }

  if (digits == 0 || pos != number.size() || tooLarge) throw StepFailure{};

  const bool roundUp =
      firstFraction > 5 ||
      (firstFraction == 5 && (restNonzero || whole % 2 == 1));
  const std::int64_t magnitude = whole + (roundUp ? 1 : 0);
  return checked(negative ? -magnitude : magnitude);
}

std::u16string int32ToText(std::int32_t value) {
  // Work on the magnitude in 64 bits so that the minimum has one too.
  std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
  char16_t buffer[12];
  char16_t* last = buffer + sizeof buffer / sizeof buffer[0];
  char16_t* first = last;
  do {
    *--first = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = u'-';
  return std::u16string(first, last);
}

double toReal(std::int32_t value) { return static_cast<double>(value); }

double divideReal(double x, double y) {
  if (y == 0.0) throw StepFailure{};
  return x / y;
}

double multiplyReal(double x, double y) {
  const double product = x * y;
  if (!std::isfinite(product)) throw StepFailure{};
  return product;
}

std::int32_t realToInt32(double value) {
  if (!std::isfinite(value)) throw StepFailure{};
  // Done by hand rather than with nearbyint, so the result does not depend
  // on the floating-point environment's rounding mode. value - floor(value)
  // is exact for every finite double.
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
    rounded = below + 1.0;
  }
  if (rounded < static_cast<double>(kMin) ||
      rounded > static_cast<double>(kMax)) {
    throw StepFailure{};
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace termwise
