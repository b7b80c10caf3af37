// The fonts that this Windows really has.
#pragma once

#include <windows.h>

#include <string_view>

// Whether a font of the family named is installed: enumerated, rather than
// asked for by name, which gives whatever face Windows puts in the place
// of one it lacks.
bool fontFamilyExists(HDC dc, std::u16string_view family);
