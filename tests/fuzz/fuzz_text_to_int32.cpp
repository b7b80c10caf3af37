// textToInt32 must accept exactly the texts the reference reader accepts,
// with the same value, on any input.
#include <cstdint>
#include <optional>

#include "fuzz_input.h"
#include "reference.h"
#include "runtime/numeric.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = termwise::fuzz::decode(data, size);
  std::optional<std::int32_t> got;
  try {
    got = termwise::textToInt32(input.text, input.separator);
  } catch (const termwise::StepFailure&) {
  }
  const auto want = termwise::reference::parse(input.text, input.separator);
  if (got.has_value() != want.has_value()) {
    termwise::fuzz::fail(got ? "read a text the reference rejects"
                             : "rejected a text the reference reads");
  }
  if (got && *got != *want) termwise::fuzz::fail("read a different value");
  return 0;
}
