// Checks of the Win32 front end that Wine cannot show to another process:
// a window class's icons and a font's description are only readable by the
// process that owns them, so this program creates frmMain itself.
#include <windows.h>

#include <string>

#include "check.h"
#include "frmmain.h"
#include "resource.h"
#include "win32dialogs.h"

namespace {

void checkFonts(Checks& checks, HWND main) {
  const UINT dpi = GetDpiForWindow(main);
  for (const int id : {IDC_CMDTYPE1, IDC_CMDTYPE2, IDC_CMDRULEMAKER}) {
    const std::string name = "button " + std::to_string(id);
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
  FrmMain frmMain(instance);
  if (!checks.expect(frmMain.handle() != nullptr, "frmMain created")) return checks.finish();
  checkFonts(checks, frmMain.handle());
  checkIcons(checks, frmMain.handle());
  checkMessageIcon(checks, instance, frmMain.handle());
  return checks.finish();
}
