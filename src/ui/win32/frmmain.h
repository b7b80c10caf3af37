// The program's only window, on Win32: a button at a fixed place for each
// row of the window's table (layout.h), one per command.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

#include "com.h"
#include "dpi.h"
#include "layout.h"

struct IAccPropServices;

// Each button's control id follows from its row in the layout's table. The
// ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for
// Enter and Escape, and of the prompt dialog's.
inline constexpr int kFirstButtonId = 1001;
constexpr int buttonId(std::size_t row) { return kFirstButtonId + static_cast<int>(row); }
static_assert(buttonId(std::size(termwise::layout::kButtons)) <= 0xFFFF,
              "a button's id must fit in WM_COMMAND's low word");

class FrmMain {
 public:
  // Registers the window class and creates the (hidden) window; window()
  // is null when either fails (a class of the name already registered
  // fails it: the program has one window). `dpi` holds the dpi functions
  // this Windows has, as DpiFunctions::lookUp() finds them. The window's
  // end ends the program: its message loop gets WM_QUIT.
  explicit FrmMain(HINSTANCE instance, const DpiFunctions& dpi = DpiFunctions::lookUp());
  ~FrmMain();
  FrmMain(const FrmMain&) = delete;
  FrmMain& operator=(const FrmMain&) = delete;

  // The window, until it is destroyed; then null.
  HWND window() const { return window_; }

  // Handles the keys that the dialog manager leaves to the window: Enter
  // activates the focused button. Returns whether `msg` was used up.
  bool translateKey(const MSG& msg);

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam);
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void layOut(UINT dpi);
  void setIcons(UINT dpi);
  SIZE windowSize(UINT dpi) const;
  void run(int buttonIndex);
  void describeButtonsOnce();
  void forgetDescriptions();

  HINSTANCE instance_;
  DpiFunctions dpiFunctions_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;  // what the window is laid out for
  HWND window_ = nullptr;
  // In the order of the layout's button table, which is also tab order.
  using Buttons = std::array<HWND, std::size(termwise::layout::kButtons)>;
  Buttons buttons_{};
  std::wstring buttonFace_;  // chosen once, from the fonts that exist
  HFONT font_ = nullptr;
  // The buttons' descriptions for screen readers, given when one first
  // asks (WM_GETOBJECT): COM and the annotation service are loaded then,
  // and not at all while no screen reader is running.
  enum class Descriptions { NotAsked, Given, Unavailable };
  Descriptions descriptions_ = Descriptions::NotAsked;
  std::optional<Ole32> com_;
  bool comInitialized_ = false;  // this window initialized COM on the thread
  IAccPropServices* accessibility_ = nullptr;  // holds the descriptions
  bool registeredClass_ = false;
  HICON largeIcon_ = nullptr;  // the window's, set with WM_SETICON
  HICON smallIcon_ = nullptr;
  HWND lastFocus_ = nullptr;
};
