// A command as the window runs it: the prompts of its row asked in turn,
// then the command's own steps with the numbers they read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>

#include "runtime/dialogs.h"
#include "runtime/numeric.h"
#include "runtime/step.h"

namespace termwise::commands {

// One prompt and its conversion form a single step: an answer that is not
// a number, is out of range or was cancelled leaves the cell as it was.
inline void askInto(std::int32_t& cell, Dialogs& dialogs, std::u16string_view prompt,
                    std::u16string_view decimalSeparator) {
  runStep([&] { cell = textToInt32(dialogs.askForText(prompt), decimalSeparator); });
}

// How many numbers a command takes: one for each of its prompts.
template <typename Function>
struct Arity;
template <typename... Cells>
struct Arity<void (*)(Dialogs&, Cells...)> {
  static constexpr std::size_t value = sizeof...(Cells);
};

// Asks each of `prompts` in turn into a cell of its own, every cell 0 to
// begin with, then runs `command` with the cells in the prompts' order.
// There are exactly as many prompts as the command takes numbers (the
// window's table checks it as it compiles).
template <auto command>
void askThenRun(Dialogs& dialogs, std::span<const std::u16string_view> prompts,
                std::u16string_view decimalSeparator) {
  std::array<std::int32_t, Arity<decltype(command)>::value> cells{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    askInto(cells[i], dialogs, prompts[i], decimalSeparator);
  }
  std::apply([&](auto... read) { command(dialogs, read...); }, cells);
}

// A command, ready for a row of the window's table: how many prompts it
// takes, and what runs it with them.
struct Command {
  std::size_t arity;
  void (*run)(Dialogs& dialogs, std::span<const std::u16string_view> prompts,
              std::u16string_view decimalSeparator);
};
template <auto command>
constexpr Command commandOf() {
  return {Arity<decltype(command)>::value, &askThenRun<command>};
}

}  // namespace termwise::commands
