#include "frmmain.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>

#include "com.h"
#include "fonts.h"
#include "layout.h"
#include "resource.h"
#include "win32dialogs.h"

namespace {

using namespace termwise::layout;

constexpr wchar_t kWindowClass[] = L"TermwiseMain";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;
// Sent to the window by a button that a screen reader asks for its
// accessible object (WM_GETOBJECT), before the button answers.
constexpr UINT kDescribeButtons = WM_APP + 1;

// The buttons' face: Comic Sans MS where Windows has it, else Comic Neue
// (drawn to stand in for it) where that is installed, else the face of the
// system's message font, rather than whatever Windows would put in the
// place of a face it lacks. Chosen from the fonts that really exist.
std::wstring chooseButtonFace() {
  std::wstring face;
  const HDC screen = GetDC(nullptr);
  for (const std::u16string_view family : {kFontFace, kFallbackFontFace}) {
    if (fontFamilyExists(screen, family)) {
      face.assign(family.begin(), family.end());
      break;
    }
  }
  ReleaseDC(nullptr, screen);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (face.empty() &&
      SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    face = metrics.lfMessageFont.lfFaceName;
  }
  return face;
}

HFONT createButtonFont(const std::wstring& face, UINT dpi) {
  return CreateFontW(-MulDiv(kFontPoints, static_cast<int>(dpi), 72), 0, 0, 0,
                     kFontWeight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// Tells screen readers what each button does, as its description beside
// the caption that names it: Windows' annotation service (there since
// Windows XP) answers for the buttons. Needs COM on this thread; without
// it the buttons go undescribed, and nothing else changes.
template <std::size_t N>
IAccPropServices* describeButtons(const Ole32& com, const std::array<HWND, N>& buttons) {
  static_assert(N == std::size(kButtons));
  IAccPropServices* services = nullptr;
  if (FAILED(com.createInstance(CLSID_AccPropServices, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services)))) {
    return nullptr;
  }
  try {
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
      const std::u16string description(kButtons[i].description);
      services->SetHwndPropStr(buttons[i], static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                               PROPID_ACC_DESCRIPTION, wideChars(description));
    }
  } catch (...) {
    services->Release();
    throw;
  }
  return services;
}

// The icon at the size the system asks for at `dpi`. Not shared: a shared
// icon may come back at the size it was first loaded at, whatever size is
// asked.
HICON loadIcon(HINSTANCE instance, const DpiFunctions& dpiFunctions, UINT dpi, int widthMetric,
               int heightMetric) {
  return static_cast<HICON>(LoadImageW(
      instance, MAKEINTRESOURCEW(IDI_TERMWISE), IMAGE_ICON,
      dpiFunctions.systemMetric(widthMetric, dpi), dpiFunctions.systemMetric(heightMetric, dpi),
      LR_DEFAULTCOLOR));
}

struct PixelRect {
  int left, top, width, height;
};

// Where the button of the layout's row `row` goes at `dpi`, in pixels of
// the window's client area.
PixelRect buttonPlace(std::size_t row, UINT dpi) {
  const TwipRect& place = kButtons[row].place;
  const int dots = static_cast<int>(dpi);
  return {twipsToPixels(place.left, dots), twipsToPixels(place.top, dots),
          twipsToPixels(place.width, dots), twipsToPixels(place.height, dots)};
}

// The user's decimal separator, read for every run so that a change of
// the user's locale between runs is honoured.
std::u16string decimalSeparator() {
  wchar_t buffer[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL,
                                     buffer, static_cast<int>(std::size(buffer)));
  if (length <= 1) return u".";
  return std::u16string(reinterpret_cast<const char16_t*>(buffer),
                        static_cast<std::size_t>(length - 1));
}

// The dialog manager makes a push button the default one when Tab gives it
// the focus (BM_SETSTYLE with BS_DEFPUSHBUTTON), and nothing takes that back
// when a click then moves the focus on. None of the window's buttons is ever
// a default button, so that change of style is turned into a plain one.
LRESULT CALLBACK plainButtonProc(HWND button, UINT message, WPARAM wParam,
                                 LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == BM_SETSTYLE &&
      (wParam & BS_TYPEMASK) == static_cast<WPARAM>(BS_DEFPUSHBUTTON)) {
    wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_PUSHBUTTON;
  } else if (message == WM_GETOBJECT) {
    SendMessageW(GetParent(button), kDescribeButtons, 0, 0);
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(button, plainButtonProc, 0);
  }
  return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace

FrmMain::FrmMain(HINSTANCE instance, const DpiFunctions& dpi)
    : instance_(instance), dpiFunctions_(dpi), buttonFace_(chooseButtonFace()) {
  // The class has no icons: the window carries its own (WM_SETICON), at the
  // sizes for its monitor's dpi.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&windowClass)) return;
  registeredClass_ = true;

  // Sized for the system dpi first; WM_CREATE corrects it for the dpi of
  // the monitor the window lands on.
  const SIZE size = windowSize(dpiFunctions_.systemDpi());
  const std::u16string caption(kCaption);
  CreateWindowExW(kExStyle, kWindowClass, wideChars(caption), kStyle, CW_USEDEFAULT,
                  CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance,
                  this);
}

FrmMain::~FrmMain() {
  if (window_) DestroyWindow(window_);
  // The class goes with the window that it was registered for.
  if (registeredClass_) UnregisterClassW(kWindowClass, instance_);
  if (font_) DeleteObject(font_);
  if (largeIcon_) DestroyIcon(largeIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

bool FrmMain::translateKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN) return false;
  if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 ||
      GetKeyState(VK_MENU) < 0) {
    return false;
  }
  for (HWND button : buttons_) {
    if (msg.hwnd == button) {
      SendMessageW(button, BM_CLICK, 0, 0);
      return true;
    }
  }
  return false;
}

LRESULT CALLBACK FrmMain::windowProc(HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FrmMain*>(
        reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self =
      reinterpret_cast<FrmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The last message the window gets: from here on it is not this
    // object's, and the object may outlive it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // No C++ exception may leave a window procedure: the frames that called
  // it are user32's, which a 32-bit program's unwinder cannot pass, and
  // which would be left half done on any Windows. The window's own work
  // throws only when memory runs out; it is then as if the message had
  // failed (a window whose creation threw is not created).
  try {
    return self->handleMessage(window, message, wParam, lParam);
  } catch (...) {
    return message == WM_CREATE ? -1 : 0;
  }
}

LRESULT FrmMain::handleMessage(HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam) {
  switch (message) {
    // The icons are the window's from the start, before anything is laid
    // out or drawn, at the sizes for the dpi of its monitor.
    case WM_NCCREATE:
      setIcons(dpiFunctions_.windowDpi(window));
      break;
    case WM_CREATE: {
      // The buttons are made where they go, in the font they show, for the
      // dpi of the monitor the window lands on. Creation order is tab order.
      // A window without all of its buttons is no window: returning -1
      // makes its creation fail.
      dpi_ = dpiFunctions_.windowDpi(window);
      font_ = createButtonFont(buttonFace_, dpi_);
      for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const std::u16string caption(kButtons[i].caption);
        const PixelRect place = buttonPlace(i, dpi_);
        buttons_[i] = CreateWindowExW(
            0, L"BUTTON", wideChars(caption),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, place.left, place.top,
            place.width, place.height, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttonId(i))),
            instance_, nullptr);
        if (!buttons_[i]) return -1;
        SetWindowSubclass(buttons_[i], plainButtonProc, 0, 0);
        SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
      }
      // Made at the size for the system dpi, which is the monitor's on
      // Windows 7 and in most other cases: then it is already right.
      const SIZE size = windowSize(dpi_);
      RECT made{};
      GetWindowRect(window, &made);
      if (made.right - made.left != size.cx || made.bottom - made.top != size.cy) {
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      lastFocus_ = buttons_[0];
      return 0;
    }
    case WM_DPICHANGED: {
      layOut(HIWORD(wParam));
      setIcons(HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left,
                   suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    // The designed size is also the smallest, so the buttons are never cut
    // off; a larger window moves nothing.
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      const SIZE smallest = windowSize(dpi_);
      limits->ptMinTrackSize = {smallest.cx, smallest.cy};
      return 0;
    }
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        const int row = LOWORD(wParam) - kFirstButtonId;
        if (row >= 0 && row < static_cast<int>(std::size(kButtons))) run(row);
      }
      return 0;
    // Keep the keyboard focus on the button that had it when the window
    // was last active: the first button at start.
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && GetParent(focus) == window) lastFocus_ = focus;
      } else if (lastFocus_) {
        SetFocus(lastFocus_);
      }
      return 0;
    case WM_SETFOCUS:
      if (lastFocus_) SetFocus(lastFocus_);
      return 0;
    // A screen reader asks the window or one of its buttons (which sends
    // kDescribeButtons) for its accessible object: the descriptions are
    // given first, so the object it gets has them.
    case kDescribeButtons:
      describeButtonsOnce();
      return 0;
    case WM_GETOBJECT:
      describeButtonsOnce();
      break;
    case WM_DESTROY:
      forgetDescriptions();
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// COM and the annotation service are loaded here, once. Memory running out
// on the way leaves the buttons undescribed for now; the next question
// tries again.
void FrmMain::describeButtonsOnce() {
  if (descriptions_ != Descriptions::NotAsked) return;
  // A question while the buttons are still being made (from a screen
  // reader's hook inside the program) waits for the next one: the buttons
  // are made in order, so the last one there means all are.
  if (!buttons_.back()) return;
  if (!com_) {
    com_.emplace();
    comInitialized_ = SUCCEEDED(com_->initialize(COINIT_APARTMENTTHREADED));
  }
  accessibility_ = describeButtons(*com_, buttons_);
  descriptions_ = accessibility_ ? Descriptions::Given : Descriptions::Unavailable;
}

// Nothing of the window is left with the service once it goes, and a
// question during its destruction loads nothing anew.
void FrmMain::forgetDescriptions() {
  descriptions_ = Descriptions::Unavailable;
  if (accessibility_) {
    MSAAPROPID description = PROPID_ACC_DESCRIPTION;
    for (HWND button : buttons_) {
      accessibility_->ClearHwndProps(button, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     &description, 1);
    }
    accessibility_->Release();
    accessibility_ = nullptr;
  }
  if (comInitialized_) {
    com_->uninitialize();
    comInitialized_ = false;
  }
}

// The outer size whose client area is the window's, at `dpi`.
SIZE FrmMain::windowSize(UINT dpi) const {
  RECT rect{0, 0, twipsToPixels(kClientWidth, static_cast<int>(dpi)),
            twipsToPixels(kClientHeight, static_cast<int>(dpi))};
  dpiFunctions_.adjustWindowRect(rect, kStyle, kExStyle, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void FrmMain::layOut(UINT dpi) {
  dpi_ = dpi;
  HFONT font = createButtonFont(buttonFace_, dpi);
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    const PixelRect place = buttonPlace(i, dpi);
    MoveWindow(buttons_[i], place.left, place.top, place.width, place.height, TRUE);
    SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  if (font_) DeleteObject(font_);
  font_ = font;
}

// The window's icons at the sizes the system asks for at `dpi`, in place
// of the ones it had. The small one goes first: given the large one alone,
// the system would make a small one from it, only to drop it for ours.
void FrmMain::setIcons(UINT dpi) {
  HICON smallIcon = loadIcon(instance_, dpiFunctions_, dpi, SM_CXSMICON, SM_CYSMICON);
  HICON largeIcon = loadIcon(instance_, dpiFunctions_, dpi, SM_CXICON, SM_CYICON);
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));
  if (smallIcon_) DestroyIcon(smallIcon_);
  if (largeIcon_) DestroyIcon(largeIcon_);
  smallIcon_ = smallIcon;
  largeIcon_ = largeIcon;
}

void FrmMain::run(int buttonIndex) {
  // The command's dialogs are owned by this window and modal to it, so no
  // second command can start until this one has ended. A command handles
  // its own failures (StepFailure); anything else it throws, such as an
  // allocation that failed, ends it here, as quietly as any failure, and
  // the window is idle and usable again.
  try {
    Win32Dialogs dialogs(instance_, window_);
    kButtons[buttonIndex].run(dialogs, decimalSeparator());
  } catch (...) {
  }
}
