#include <windows.h>

#include <commctrl.h>

#include "frmmain.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // The program takes no options: the command line is not read.
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  FrmMain frmMain(instance);
  if (!frmMain.handle()) return 1;
  ShowWindow(frmMain.handle(), show);
  UpdateWindow(frmMain.handle());

  // The dialog manager gives the buttons Tab, Shift+Tab and Space.
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (frmMain.translateKey(msg)) continue;
    if (IsDialogMessageW(frmMain.handle(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
