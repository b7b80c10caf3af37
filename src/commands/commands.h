// The commands of the main window. Each runs to its end inside one call:
// its prompts, then exactly one message. `decimalSeparator` is the user's,
// for reading typed numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/dialogs.h"

namespace termwise::commands {

// The prompts, as the commands show them.
inline constexpr std::u16string_view kFirstItemPrompt = u"Type first item in the sequence";
inline constexpr std::u16string_view kSecondItemPrompt = u"Type second item in the sequence";
inline constexpr std::u16string_view kThirdItemPrompt = u"Type third item in the sequence";
inline constexpr std::u16string_view kLastItemPrompt = u"Type last item in the sequence";
inline constexpr std::u16string_view kLastIndexPrompt = u"Type last item index in the sequence";
// Each command, with the prompts it shows, in their order.

// The general term a+(n-1)d from the first three items, or
// "Sequence is not A.S." when their steps differ.
void cmdRuleMaker(Dialogs& dialogs, std::u16string_view decimalSeparator);
inline constexpr std::u16string_view kRuleMakerPrompts[] = {
    kFirstItemPrompt, kSecondItemPrompt, kThirdItemPrompt};

// The sum of the sequence from its first item, second item and last item.
void cmdType1(Dialogs& dialogs, std::u16string_view decimalSeparator);
inline constexpr std::u16string_view kType1Prompts[] = {
    kFirstItemPrompt, kSecondItemPrompt, kLastItemPrompt};

// The sum of the first n items from the first item, second item and n.
void cmdType2(Dialogs& dialogs, std::u16string_view decimalSeparator);
inline constexpr std::u16string_view kType2Prompts[] = {
    kFirstItemPrompt, kSecondItemPrompt, kLastIndexPrompt};

// S = n/2 x (2a + (n-1)d): the bracket in checked 32-bit arithmetic, the
// product as a real rounded back. Throws StepFailure when the bracket or
// the sum lies outside the 32-bit range.
[[nodiscard]] std::int32_t seriesSum(std::int32_t a, std::int32_t d,
                                     std::int32_t n);

}  // namespace termwise::commands
