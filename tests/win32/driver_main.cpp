// Starts Termwise.exe and checks it from outside the process, as a user
// (or a screen reader) would see it: the window, its buttons, each command
// through its dialogs, and the executable's resources. The buttons' font
// and the window's icons are only readable inside the process that owns
// them; the in-process tests check those.
//
// Usage: termwise_driver [GoogleTest flags] PATH-TO-Termwise.exe
// CTest runs it several times, with --gtest_filter choosing the suites: the
// comma locale (CommaLocale.*) needs LC_ALL set to such a locale, and the
// window at another dpi (WindowAtStart.*) a prefix set to that dpi.
#include "driver.h"

std::wstring& termwise::driver::termwiseExe() {
  static std::wstring path;
  return path;
}

int wmain(int argc, wchar_t** argv) {
  // Each result is written out as it comes, so that a run that ends
  // abruptly still shows how far it got.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::printf("usage: termwise_driver [GoogleTest flags] PATH-TO-Termwise.exe\n");
    return 2;
  }
  termwise::driver::termwiseExe() = argv[1];
  // Sees other windows in real pixels and their real dpi, as Termwise.exe
  // itself does.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  return RUN_ALL_TESTS();
}
