#include "dpi.h"

#include "lookup.h"

DpiFunctions DpiFunctions::lookUp() {
  DpiFunctions found;
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return found;
  found.getDpiForWindow =
      lookUpIn<decltype(found.getDpiForWindow)>(user32, "GetDpiForWindow");
  found.getDpiForSystem =
      lookUpIn<decltype(found.getDpiForSystem)>(user32, "GetDpiForSystem");
  found.adjustWindowRectExForDpi =
      lookUpIn<decltype(found.adjustWindowRectExForDpi)>(
          user32, "AdjustWindowRectExForDpi");
  found.getSystemMetricsForDpi =
      lookUpIn<decltype(found.getSystemMetricsForDpi)>(user32, "GetSystemMetricsForDpi");
  return found;
}

UINT DpiFunctions::systemDpi() const {
  if (getDpiForSystem) return getDpiForSystem();
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT DpiFunctions::windowDpi(HWND window) const {
  if (getDpiForWindow) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi != 0) return dpi;
  }
  return systemDpi();
}

void DpiFunctions::adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle,
                                    UINT dpi) const {
  if (adjustWindowRectExForDpi &&
      adjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi)) {
    return;
  }
  // Without per-monitor dpi every window is at the system dpi, which is
  // what AdjustWindowRectEx measures the frame at.
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

int DpiFunctions::systemMetric(int index, UINT dpi) const {
  if (getSystemMetricsForDpi) {
    const int metric = getSystemMetricsForDpi(index, dpi);
    if (metric != 0) return metric;
  }
  return GetSystemMetrics(index);
}
