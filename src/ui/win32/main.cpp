#include <windows.h>

#include <commctrl.h>

#include "frmmain.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // The program takes no options: the command line is not read.
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  int status = 1;
  {
    FrmMain frmMain(instance);
    if (frmMain.window()) {
      ShowWindow(frmMain.window(), show);
      UpdateWindow(frmMain.window());
      // The dialog manager gives the buttons Tab, Shift+Tab and Space.
      MSG msg{};
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (frmMain.translateKey(msg)) continue;
        if (IsDialogMessageW(frmMain.window(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      status = static_cast<int>(msg.wParam);
    }
  }
  return status;
}
