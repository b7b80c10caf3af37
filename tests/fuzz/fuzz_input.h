// Turns a fuzzer's bytes into what a user could type: the first byte picks
// the decimal separator, the rest are UTF-16 code units (little-endian
// pairs), so every code unit, NULs and lone surrogates among them, can
// reach the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace termwise::fuzz {

struct Input {
  std::u16string separator;
  std::u16string text;
};

inline Input decode(const std::uint8_t* data, std::size_t size) {
  Input input;
  if (size == 0) {
    input.separator = u".";
    return input;
  }
  static const char16_t* const separators[] = {u".", u",", u"\u066B", u"::"};
  input.separator = separators[data[0] % 4];
  for (std::size_t i = 1; i + 1 < size; i += 2) {
    input.text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  return input;
}

// Splits the text into `count` answers at U+FFFF, a code unit no one
// types (beyond the last answer, U+FFFF is part of it); missing answers are
// empty, as after Cancel.
inline std::vector<std::u16string> answers(const std::u16string& text, std::size_t count) {
  std::vector<std::u16string> out(1);
  for (char16_t c : text) {
    if (c == 0xFFFF && out.size() < count) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  out.resize(count);
  return out;
}

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace termwise::fuzz
