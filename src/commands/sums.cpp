#include <string>

#include "commands/commands.h"
#include "runtime/numeric.h"
#include "runtime/step.h"

namespace termwise::commands {
namespace {

constexpr std::u16string_view kOutOfRange =
    u"The sum can't be worked out: the numbers are out of range";
constexpr std::u16string_view kEqualItems =
    u"The sum can't be worked out: the first and second items are equal";

}  // namespace

std::int32_t seriesSum(std::int32_t a, std::int32_t d, std::int32_t n) {
  const double h = divideReal(toReal(n), 2.0);
  const std::int32_t p = mulInt32(a, 2);
  const std::int32_t q = subInt32(n, 1);
  const std::int32_t r = mulInt32(q, d);
  const std::int32_t t = addInt32(p, r);
  // Exact whenever the true sum fits 32 bits: the product is then a whole
  // number below 2^31, which a double holds exactly.
  return realToInt32(multiplyReal(h, toReal(t)));
}

// Every arithmetic step still runs when an earlier one failed, so the cells
// pass through the same values as always; only the message differs. A
// failed step can only mean a 32-bit overflow, except the count's division
// when the first two items are equal, which has a message of its own. A sum
// is thus shown only when it is the true value for the typed items.
void cmdType1(Dialogs& dialogs, std::int32_t a, std::int32_t b, std::int32_t l) {
  std::int32_t d = 0;
  std::int32_t n = 0;
  std::int32_t S = 0;

  bool inRange = runStep([&] { d = subInt32(b, a); });
  // n = (l - a + d) / d, the real quotient rounded halves to even, so a last
  // item off the sequence still gives a whole count.
  inRange &= runStep([&] {
    n = realToInt32(
        divideReal(toReal(addInt32(subInt32(l, a), d)), toReal(d)));
  });
  inRange &= runStep([&] { S = seriesSum(a, d, n); });

  runStep([&] {
    if (a == b) {
      dialogs.showInformation(kEqualItems);
    } else if (!inRange) {
      dialogs.showInformation(kOutOfRange);
    } else {
      dialogs.showInformation(u"The sum is = " + int32ToText(S));
    }
  });
}

void cmdType2(Dialogs& dialogs, std::int32_t a, std::int32_t b, std::int32_t n) {
  std::int32_t d = 0;
  std::int32_t S = 0;

  bool inRange = runStep([&] { d = subInt32(b, a); });
  inRange &= runStep([&] { S = seriesSum(a, d, n); });

  runStep([&] {
    if (!inRange) {
      dialogs.showInformation(kOutOfRange);
    } else {
      dialogs.showInformation(u"The sum = " + int32ToText(n) + u" = " +
                              int32ToText(S));
    }
  });
}

}  // namespace termwise::commands
