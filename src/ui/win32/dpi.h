// The window's dots per inch, on every Windows from 7 SP1 on.
//
// The per-monitor functions (GetDpiForWindow, GetDpiForSystem,
// AdjustWindowRectExForDpi, GetSystemMetricsForDpi) came with Windows 10
// version 1607. Importing
// them would keep the program from starting on anything older, so they are
// looked up at run time; where they are missing, the system dpi and
// AdjustWindowRectEx stand in, as on Windows 7.
#pragma once

#include <windows.h>

struct DpiFunctions {
  UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
  UINT(WINAPI* getDpiForSystem)() = nullptr;
  BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) =
      nullptr;
  int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;

  // The functions this Windows has, from user32.
  static DpiFunctions lookUp();

  // The dpi that windows on the primary monitor are laid out for.
  UINT systemDpi() const;
  // The dpi of the monitor `window` is on; the system dpi where Windows
  // has no per-monitor dpi.
  UINT windowDpi(HWND window) const;
  // Grows a client rectangle to the window rectangle around it at `dpi`.
  void adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) const;
  // A system metric (SM_CXICON, ...) at `dpi`; where Windows has no
  // per-monitor dpi, every window is at the system dpi, which is the one
  // GetSystemMetrics measures at.
  int systemMetric(int index, UINT dpi) const;
};
