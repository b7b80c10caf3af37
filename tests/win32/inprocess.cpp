// Checks of the Win32 front end that Wine cannot show to another process:
// a window class's icons and a font's description are only readable by the
// process that owns them, so this program creates frmMain itself. It also
// creates it once more without the per-monitor dpi functions, to see the
// window as Windows 7 to 8.1 lay it out.
#include <windows.h>

#include <cstdio>
#include <string>

#include "check.h"
#include "frmmain.h"
#include "resource.h"
#include "win32dialogs.h"

namespace {

int pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

// The client area, the buttons' places and the smallest window size, at
// `dpi`.
void checkLayout(Checks& checks, HWND main, UINT dpi, const std::string& how) {
  RECT client{};
  GetClientRect(main, &client);
  checks.equal(static_cast<int>(client.right), pixels(4680, dpi), how + ": client width");
  checks.equal(static_cast<int>(client.bottom), pixels(1950, dpi), how + ": client height");
  const struct {
    int id, top;
  } buttons[] = {{IDC_CMDTYPE1, 120}, {IDC_CMDTYPE2, 720}, {IDC_CMDRULEMAKER, 1320}};
  for (const auto& button : buttons) {
    RECT got{};
    GetWindowRect(GetDlgItem(main, button.id), &got);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&got), 2);
    const RECT want{pixels(840, dpi), pixels(button.top, dpi), pixels(840 + 3015, dpi),
                    pixels(button.top + 495, dpi)};
    checks.expect(EqualRect(&got, &want),
                  how + ": button " + std::to_string(button.id) + " rectangle");
  }
  RECT window{};
  GetWindowRect(main, &window);
  MINMAXINFO limits{};
  SendMessageW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  checks.equal(static_cast<int>(limits.ptMinTrackSize.x),
               static_cast<int>(window.right - window.left), how + ": smallest width");
  checks.equal(static_cast<int>(limits.ptMinTrackSize.y),
               static_cast<int>(window.bottom - window.top), how + ": smallest height");
}

void checkFonts(Checks& checks, HWND main, UINT dpi, const std::string& how) {
  for (const int id : {IDC_CMDTYPE1, IDC_CMDTYPE2, IDC_CMDRULEMAKER}) {
    const std::string name = how + ": button " + std::to_string(id);
    const auto font = reinterpret_cast<HFONT>(
        SendMessageW(GetDlgItem(main, id), WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    if (!checks.expect(font && GetObjectW(font, sizeof logFont, &logFont) ==
                                   sizeof logFont,
                       name + " has a font")) {
      continue;
    }
    checks.equal(std::wstring(logFont.lfFaceName), std::wstring(L"Comic Sans MS"),
                 name + " font face");
    checks.equal(static_cast<int>(logFont.lfHeight),
                 -MulDiv(12, static_cast<int>(dpi), 72), name + " font height");
    checks.equal(static_cast<int>(logFont.lfWeight), 700, name + " font weight");
    checks.expect(!logFont.lfItalic && !logFont.lfUnderline && !logFont.lfStrikeOut,
                  name + " font is not italic, underlined or struck out");
    checks.equal(static_cast<int>(logFont.lfCharSet), 0, name + " character set");
  }
}

void checkIconSize(Checks& checks, HICON icon, int side, const std::string& name) {
  ICONINFO info{};
  if (!checks.expect(icon && GetIconInfo(icon, &info), name + " set")) return;
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  checks.equal(static_cast<int>(mask.bmWidth), side, name + " width");
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

void checkIcons(Checks& checks, HWND main) {
  checkIconSize(checks, reinterpret_cast<HICON>(GetClassLongPtrW(main, GCLP_HICON)),
                GetSystemMetrics(SM_CXICON), "large window icon");
  checkIconSize(checks, reinterpret_cast<HICON>(GetClassLongPtrW(main, GCLP_HICONSM)),
                GetSystemMetrics(SM_CXSMICON), "small window icon");
}

// Watches for the message box on this thread, notes whether it shows the
// system's information icon, and dismisses it.
HHOOK hook = nullptr;
bool sawInformationIcon = false;
bool sawBox = false;

LRESULT CALLBACK watchBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const auto box = reinterpret_cast<HWND>(wParam);
    if (className(box) == L"#32770" && !sawBox) {
      sawBox = true;
      const HICON information = LoadIconW(nullptr, IDI_INFORMATION);
      EnumChildWindows(
          box,
          [](HWND child, LPARAM p) -> BOOL {
            const auto want = reinterpret_cast<HICON>(p);
            if (reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == want) {
              sawInformationIcon = true;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(information));
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

void checkMessageIcon(Checks& checks, HINSTANCE instance, HWND main) {
  hook = SetWindowsHookExW(WH_CBT, watchBox, nullptr, GetCurrentThreadId());
  Win32Dialogs dialogs(instance, main);
  dialogs.showInformation(u"The sum is = 54");
  UnhookWindowsHookEx(hook);
  checks.expect(sawBox, "the message box appeared");
  checks.expect(sawInformationIcon, "the message box shows the information icon");
}

}  // namespace

int wmain() {
  Checks checks;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const DpiFunctions found = DpiFunctions::lookUp();
  checks.expect(found.getDpiForWindow && found.getDpiForSystem && found.adjustWindowRectExForDpi,
                "the per-monitor dpi functions are found");
  {
    FrmMain frmMain(instance, found);
    if (!checks.expect(frmMain.handle() != nullptr, "frmMain created")) return checks.finish();
    const UINT dpi = GetDpiForWindow(frmMain.handle());
    checkLayout(checks, frmMain.handle(), dpi, "per monitor");
    checkFonts(checks, frmMain.handle(), dpi, "per monitor");
    checkIcons(checks, frmMain.handle());
    checkMessageIcon(checks, instance, frmMain.handle());
  }
  {
    // As on Windows 7: the lookups find nothing, and the screen's dpi is
    // the only one there is.
    FrmMain frmMain(instance, DpiFunctions{});
    if (!checks.expect(frmMain.handle() != nullptr, "frmMain created without per-monitor dpi")) {
      return checks.finish();
    }
    const HDC screen = GetDC(nullptr);
    const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
    std::printf("system dpi without the per-monitor functions: %u\n", dpi);
    checkLayout(checks, frmMain.handle(), dpi, "as on Windows 7");
    checkFonts(checks, frmMain.handle(), dpi, "as on Windows 7");
  }
  return checks.finish();
}
