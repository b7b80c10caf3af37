// The main window's fixed layout, shared by both front ends. Positions and
// sizes are in twips (1/1440 inch), measured in the window's client area.
#pragma once

#include <string_view>

#include "commands/commands.h"

namespace termwise::layout {

inline constexpr std::u16string_view kCaption = u"Tovrin's A.S. sum calculator";
inline constexpr int kClientWidth = 4680;
inline constexpr int kClientHeight = 1950;

struct TwipRect {
  int left, top, width, height;
};

struct Button {
  const char* name;
  std::u16string_view caption;  // no '&': the captions have no access key
  // What a screen reader says the button does, after its caption.
  std::u16string_view description;
  TwipRect place;
  void (*run)(Dialogs&, std::u16string_view decimalSeparator);
};

// In tab order, which is also top to bottom.
inline constexpr Button kButtons[] = {
    {"cmdType1", u"{4,6,...,14}",
     u"Sum of an arithmetic sequence from its first, second and last items",
     {840, 120, 3015, 495}, commands::cmdType1},
    {"cmdType2", u"{4,6,...,n}",
     u"Sum of the first n items of an arithmetic sequence",
     {840, 720, 3015, 495}, commands::cmdType2},
    {"cmdRuleMaker", u"Tn=a+(n-1)d",
     u"General term a+(n-1)d of an arithmetic sequence from its first three items",
     {840, 1320, 3015, 495}, commands::cmdRuleMaker},
};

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
