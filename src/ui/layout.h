// The main window's table, shared by every front end: a row for each
// button, with everything about its command that a front end, a test or a
// document needs. Positions and sizes are in twips (1/1440 inch), measured
// in the window's client area.
#pragma once

#include <iterator>
#include <span>
#include <string_view>

#include "commands/command.h"
#include "commands/commands.h"

namespace termwise::layout {

inline constexpr std::u16string_view kCaption = u"Tovrin's A.S. sum calculator";
inline constexpr int kClientWidth = 4680;
inline constexpr int kClientHeight = 1950;

struct TwipRect {
  int left, top, width, height;
  constexpr int right() const { return left + width; }
  constexpr int bottom() const { return top + height; }
};

// The prompts, each text once.
inline constexpr std::u16string_view kFirstItem = u"Type first item in the sequence";
inline constexpr std::u16string_view kSecondItem = u"Type second item in the sequence";
inline constexpr std::u16string_view kThirdItem = u"Type third item in the sequence";
inline constexpr std::u16string_view kLastItem = u"Type last item in the sequence";
inline constexpr std::u16string_view kLastItemIndex = u"Type last item index in the sequence";

// What each command asks, in order.
inline constexpr std::u16string_view kType1Prompts[] = {kFirstItem, kSecondItem, kLastItem};
inline constexpr std::u16string_view kType2Prompts[] = {kFirstItem, kSecondItem, kLastItemIndex};
inline constexpr std::u16string_view kRuleMakerPrompts[] = {kFirstItem, kSecondItem, kThirdItem};

// One button of the window: everything the front ends, the tests and the
// documents need of it. A new command is a new row here (and its command
// in commands/).
struct Button {
  const char* name;             // the object name, as cmdType1
  std::u16string_view caption;  // no '&': the captions have no access key
  // What a screen reader says the button does, after its caption; the
  // documents say it too.
  std::u16string_view description;
  // What its command asks, in order: the prompts that are asked are these,
  // and its prompt dialog is sized for them.
  std::span<const std::u16string_view> prompts;
  TwipRect place;
  commands::Command command;

  // Runs the command to its end: its prompts, then its one message.
  void run(Dialogs& dialogs, std::u16string_view decimalSeparator) const {
    command.run(dialogs, prompts, decimalSeparator);
  }
};

// In tab order, which is also top to bottom.
inline constexpr Button kButtons[] = {
    {"cmdType1", u"{4,6,...,14}",
     u"Sum of an arithmetic sequence from its first, second and last items",
     kType1Prompts, {840, 120, 3015, 495}, commands::commandOf<commands::cmdType1>()},
    {"cmdType2", u"{4,6,...,n}",
     u"Sum of the first n items of an arithmetic sequence",
     kType2Prompts, {840, 720, 3015, 495}, commands::commandOf<commands::cmdType2>()},
    {"cmdRuleMaker", u"Tn=a+(n-1)d",
     u"General term a+(n-1)d of an arithmetic sequence from its first three items",
     kRuleMakerPrompts, {840, 1320, 3015, 495}, commands::commandOf<commands::cmdRuleMaker>()},
};

// The table checks itself: a row that breaks one of these stops the build.
// Each takes the rows (and the caption) it checks, so that the core's tests
// hold each check to tables that must fail it (tests/core/layout_test.cpp).
constexpr bool everyButtonInsideTheWindow(std::span<const Button> rows) {
  for (const Button& button : rows) {
    const TwipRect& r = button.place;
    if (r.left < 0 || r.top < 0 || r.width <= 0 || r.height <= 0 ||
        r.right() > kClientWidth || r.bottom() > kClientHeight) {
      return false;
    }
  }
  return true;
}
constexpr bool noButtonsOverlap(std::span<const Button> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      const TwipRect& a = rows[i].place;
      const TwipRect& b = rows[j].place;
      if (a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom()) {
        return false;
      }
    }
  }
  return true;
}
// Tab order, which is the table's, runs from the top to the bottom.
constexpr bool tabOrderTopToBottom(std::span<const Button> rows) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].place.top <= rows[i - 1].place.top) return false;
  }
  return true;
}
// A command asks as many prompts as it takes numbers.
constexpr bool everyCommandTakesItsPrompts(std::span<const Button> rows) {
  for (const Button& button : rows) {
    if (button.prompts.empty() || button.command.run == nullptr ||
        button.command.arity != button.prompts.size()) {
      return false;
    }
  }
  return true;
}
// Every text of the table is printable ASCII, as every fixed text of the
// program is, so that each document and page it is written into holds it
// as it is.
constexpr bool printableAscii(std::u16string_view text) {
  for (const char16_t c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return !text.empty();
}
constexpr bool everyTextPrintableAscii(std::u16string_view caption, std::span<const Button> rows) {
  if (!printableAscii(caption)) return false;
  for (const Button& button : rows) {
    if (!printableAscii(button.caption) || !printableAscii(button.description)) return false;
    for (const std::u16string_view prompt : button.prompts) {
      if (!printableAscii(prompt)) return false;
    }
  }
  return true;
}
static_assert(everyButtonInsideTheWindow(kButtons), "a button lies outside the client area");
static_assert(everyTextPrintableAscii(kCaption, kButtons),
              "a text of the table is not printable ASCII");
static_assert(noButtonsOverlap(kButtons), "two buttons overlap");
static_assert(tabOrderTopToBottom(kButtons), "the buttons are not listed from top to bottom");
static_assert(everyCommandTakesItsPrompts(kButtons),
              "a button's prompts are not as many as its command takes numbers");

// The buttons' font. Debian has no Comic Sans MS; its closest free
// relative there, Comic Neue, comes before the toolkit's default.
inline constexpr std::u16string_view kFontFace = u"Comic Sans MS";
inline constexpr std::u16string_view kFallbackFontFace = u"Comic Neue";
inline constexpr int kFontPoints = 12;
inline constexpr int kFontWeight = 700;

// Twips to pixels at `dpi` dots per inch, to the nearest pixel (at 96 dpi a
// pixel is exactly 15 twips).
constexpr int twipsToPixels(int twips, int dpi) {
  return (twips * dpi + 720) / 1440;
}

}  // namespace termwise::layout
