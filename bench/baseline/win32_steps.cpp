// A bare window with three buttons and Termwise.exe's manifest and icon,
// plus the first N of the things Termwise.exe does at its start, in its
// order (N is the command line). The benchmark runs it for each N, so that
// what each thing adds to the start shows on its own.
#include <windows.h>

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <initializer_list>

#include "fonts.h"

namespace {

enum Step {
  kCommonControls = 1,  // InitCommonControlsEx
  kButtonFont,          // the face looked up among the fonts, then made
  kIcons,               // the window's two icons, at the system's sizes
  kDpiAndSubclass,      // dpi functions looked up, buttons subclassed, resized
  kComAfterShow,        // COM and the annotation service, once shown
};

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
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

HICON icon(HINSTANCE instance, int width, int height) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                       GetSystemMetrics(width), GetSystemMetrics(height),
                                       LR_DEFAULTCOLOR));
}

void resizeForDpi(HWND window, HWND (&buttons)[3]) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto forSystem = reinterpret_cast<UINT(WINAPI*)()>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForSystem")));
  auto adjust = reinterpret_cast<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
  GetProcAddress(user32, "GetDpiForWindow");
  const UINT dpi = forSystem ? forSystem() : 96;
  RECT rect{0, 0, MulDiv(312, static_cast<int>(dpi), 96), MulDiv(130, static_cast<int>(dpi), 96)};
  if (!adjust || !adjust(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi)) {
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
  }
  for (HWND button : buttons) SetWindowSubclass(button, buttonProc, 0, 0);
  SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void describeButtons(HWND (&buttons)[3]) {
  const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
  auto initialize = reinterpret_cast<HRESULT(WINAPI*)(LPVOID, DWORD)>(
      reinterpret_cast<void (*)()>(GetProcAddress(ole32, "CoInitializeEx")));
  auto create = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*)>(
      reinterpret_cast<void (*)()>(GetProcAddress(ole32, "CoCreateInstance")));
  IAccPropServices* services = nullptr;
  if (!initialize || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED)) ||
      FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                    IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return;
  }
  for (HWND button : buttons) {
    services->SetHwndPropStr(button, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_DESCRIPTION, L"What the button works out");
  }
  // Kept, as the window keeps it while it is up.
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
  HWND window = CreateWindowExW(0, L"StepsWindow", L"Steps", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 328, 169, nullptr,
                                nullptr, instance, nullptr);
  HWND buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = CreateWindowExW(0, L"BUTTON", L"Button",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 56,
                                 8 + 40 * i, 201, 33, window, nullptr, instance, nullptr);
    if (font) SendMessageW(buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  if (steps >= kIcons) {
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(icon(instance, SM_CXICON, SM_CYICON)));
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(icon(instance, SM_CXSMICON, SM_CYSMICON)));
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
