// Functions looked up at run time, in a DLL of Windows, rather than
// imported: null where this Windows lacks them.
#pragma once

#include <windows.h>

// GetProcAddress gives a generic function pointer; going through
// void (*)() tells the compiler the cast to the real type is intended.
template <typename Function>
Function lookUpIn(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
