#include "fonts.h"

#include <algorithm>
#include <iterator>

bool fontFamilyExists(HDC dc, std::u16string_view family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(family.begin(), std::min(family.size(), std::size(wanted.lfFaceName) - 1),
              wanted.lfFaceName);
  bool found = false;
  EnumFontFamiliesExW(
      dc, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) CALLBACK -> int {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  return found;
}
