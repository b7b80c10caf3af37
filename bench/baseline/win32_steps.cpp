// A bare window with three buttons and Termwise.exe's manifest and icon,
// plus the first N of the things Termwise.exe does at its start, in its
// order (N is the command line). The benchmark runs it for each N, so that
// what each thing adds to the start shows on its own.
#include <windows.h>

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <initializer_list>

#include "com.h"
#include "dpi.h"
#include "fonts.h"

namespace {

enum Step {
  kCommonControls = 1,  // InitCommonControlsEx
  kButtonFont,          // the face looked up among the fonts, then made
  kIcons,               // the window's two icons, for its monitor's dpi, given at WM_NCCREATE
  kDpiAndSubclass,      // dpi functions looked up, buttons subclassed, resized if need be
  kComAfterShow,        // COM and the annotation service, once shown
};

HICON icon(HINSTANCE instance, const DpiFunctions& dpiFunctions, UINT dpi, int width,
           int height) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                       dpiFunctions.systemMetric(width, dpi),
                                       dpiFunctions.systemMetric(height, dpi), LR_DEFAULTCOLOR));
}

// The icons, when asked for, are loaded for the window's dpi and given as
// the window is made, as Termwise.exe gives its own.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    if (create->lpCreateParams) {
      const DpiFunctions dpiFunctions = DpiFunctions::lookUp();
      const UINT dpi = dpiFunctions.windowDpi(window);
      SendMessageW(window, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(icon(create->hInstance, dpiFunctions, dpi,
                                                 SM_CXSMICON, SM_CYSMICON)));
      SendMessageW(window, WM_SETICON, ICON_BIG,
                   reinterpret_cast<LPARAM>(icon(create->hInstance, dpiFunctions, dpi,
                                                 SM_CXICON, SM_CYICON)));
    }
  } else if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(button, message, wParam, lParam);
}

HFONT buttonFont() {
  const char16_t* face = u"";
  const HDC screen = GetDC(nullptr);
  for (const char16_t* family : {u"Comic Sans MS", u"Comic Neue"}) {
    if (fontFamilyExists(screen, family)) {
      face = family;
      break;
    }
  }
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return CreateFontW(-MulDiv(12, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                     ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, reinterpret_cast<const wchar_t*>(face));
}

// With the window's own dpi functions, as Termwise.exe looks them up.
void resizeForDpi(HWND window, HWND (&buttons)[3]) {
  const DpiFunctions dpiFunctions = DpiFunctions::lookUp();
  const UINT dpi = dpiFunctions.windowDpi(window);
  RECT rect{0, 0, MulDiv(312, static_cast<int>(dpi), 96), MulDiv(130, static_cast<int>(dpi), 96)};
  dpiFunctions.adjustWindowRect(rect, WS_OVERLAPPEDWINDOW, 0, dpi);
  for (HWND button : buttons) SetWindowSubclass(button, buttonProc, 0, 0);
  RECT made{};
  GetWindowRect(window, &made);
  if (made.right - made.left != rect.right - rect.left ||
      made.bottom - made.top != rect.bottom - rect.top) {
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// With the window's own way to COM (ole32 loaded at run time); both are
// kept for the process's life, as the window keeps them while it is up.
void describeButtons(HWND (&buttons)[3]) {
  static const Ole32 com;
  IAccPropServices* services = nullptr;
  if (FAILED(com.initialize(COINIT_APARTMENTTHREADED)) ||
      FAILED(com.createInstance(CLSID_AccPropServices, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services)))) {
    return;
  }
  for (HWND button : buttons) {
    services->SetHwndPropStr(button, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_DESCRIPTION, L"What the button works out");
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
  const int steps = _wtoi(commandLine);
  if (steps >= kCommonControls) {
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
  }
  const HFONT font = steps >= kButtonFont ? buttonFont() : nullptr;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"StepsWindow";
  RegisterClassW(&windowClass);
  // The creation data asks for the icons.
  HWND window = CreateWindowExW(0, L"StepsWindow", L"Steps", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 328, 169, nullptr, nullptr,
                                instance, steps >= kIcons ? instance : nullptr);
  HWND buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = CreateWindowExW(0, L"BUTTON", L"Button",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 56,
                                 8 + 40 * i, 201, 33, window, nullptr, instance, nullptr);
    if (font) SendMessageW(buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  if (steps >= kDpiAndSubclass) resizeForDpi(window, buttons);
  ShowWindow(window, show);
  UpdateWindow(window);
  if (steps >= kComAfterShow) describeButtons(buttons);
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
