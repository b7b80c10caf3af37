// Whole-number and real operations shared by every command.
//
// Each operation either gives its exact result or throws StepFailure; a
// command runs its operations inside steps (see step.h), so a failure only
// ends the step that met it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace termwise {

// Raised by an operation that cannot give a result. It deliberately carries
// nothing: no caller ever asks which operation failed or why.
struct StepFailure {};

// x + y; fails when the exact sum lies outside the 32-bit range.
[[nodiscard]] std::int32_t addInt32(std::int32_t x, std::int32_t y);

// x - y; fails when the exact difference lies outside the 32-bit range.
[[nodiscard]] std::int32_t subInt32(std::int32_t x, std::int32_t y);

// x * y; fails when the exact product lies outside the 32-bit range.
[[nodiscard]] std::int32_t mulInt32(std::int32_t x, std::int32_t y);

// Reads a typed decimal number.
//
// Accepted: white space around the number (every Unicode White_Space
// character: space, tab, line breaks such as "\r\n" and U+2028, and the
// space separators, no-break space among them); one optional leading "-"
// or "+"; ASCII digits; optionally `decimalSeparator` followed by digits.
// "12.5", ".5" and "12." are numbers (with "." as the separator).
// The value is rounded to a whole number on its exact decimal value, ties
// to the even neighbour: "2.5" gives 2, "3.5" gives 4 and
// "2.50000000000000000001" gives 3.
// Fails on: empty or blank text, digit grouping, exponents, hexadecimal,
// "nan", "inf", blanks inside the number, two signs, a sign or separator
// without digits, any other character, and a rounded value outside the
// 32-bit range. Runs in time linear in the length of `text`.
[[nodiscard]] std::int32_t textToInt32(std::u16string_view text,
                                       std::u16string_view decimalSeparator);

// Decimal digits with a leading "-" for negative values; no blanks, no plus
// sign, no grouping. Never fails.
[[nodiscard]] std::u16string int32ToText(std::int32_t value);

// Exact: every 32-bit integer is a double.
[[nodiscard]] double toReal(std::int32_t value);

// x / y; fails when y is zero, whatever x is.
[[nodiscard]] double divideReal(double x, double y);

// x * y; fails when the product is infinite or not a number.
[[nodiscard]] double multiplyReal(double x, double y);

// Rounds to the nearest whole number, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, -2.5 -> -2); negative zero gives 0. Fails when the
// value is not finite or the rounded value lies outside the 32-bit range.
[[nodiscard]] std::int32_t realToInt32(double value);

}  // namespace termwise
