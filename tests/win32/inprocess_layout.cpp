// The window as its own process sees it: laid out for the monitor's dpi
// and for Windows 7's, following a change of dpi, its buttons' font and
// its icons at the sizes the system asks for that dpi.
#include "inprocess.h"
#include "fonts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace termwise::inprocess {
namespace {

UINT screenDpi() {
  const HDC screen = GetDC(nullptr);
  const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The window's outer size for its client area at `dpi`, as Windows frames it.
SIZE windowSizeAt(HWND window, UINT dpi) {
  RECT rect{0, 0, pixels(layout::kClientWidth, dpi), pixels(layout::kClientHeight, dpi)};
  AdjustWindowRectExForDpi(&rect, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The system's message font.
LOGFONTW messageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return metrics.lfMessageFont;
}

// The family the buttons must be drawn in here, which CTest names after
// the fonts it leaves Wine (TERMWISE_BUTTON_FACE); empty for "message
// font", the system's message font.
std::wstring expectedFamily() {
  const char* named = std::getenv("TERMWISE_BUTTON_FACE");
  const std::string family = named ? named : "<TERMWISE_BUTTON_FACE is not set>";
  if (family == "message font") return {};
  return std::wstring(family.begin(), family.end());
}

// What GDI draws with a font.
struct Drawn {
  std::wstring face;
  TEXTMETRICW metrics{};
};
Drawn drawnWith(HFONT font) {
  Drawn drawn;
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  GetTextMetricsW(dc, &drawn.metrics);
  SelectObject(dc, before);
  ReleaseDC(nullptr, dc);
  drawn.face = face;
  return drawn;
}

// The buttons' font at `dpi`: bold, 12 points, in the expected family, or
// the message font where there is none; read back as GDI draws it.
void expectButtonFont(HFONT font, UINT dpi) {
  LOGFONTW logFont{};
  ASSERT_TRUE(font && GetObjectW(font, sizeof logFont, &logFont) == sizeof logFont)
      << "the button has a font";
  const int height = MulDiv(12, static_cast<int>(dpi), 72);
  EXPECT_EQ(logFont.lfHeight, -height) << "12 points";
  EXPECT_EQ(logFont.lfWeight, 700);
  EXPECT_FALSE(logFont.lfItalic || logFont.lfUnderline || logFont.lfStrikeOut);
  EXPECT_EQ(logFont.lfCharSet, 0);
  const Drawn drawn = drawnWith(font);
  EXPECT_EQ(drawn.metrics.tmWeight, 700) << "drawn bold";
  const std::wstring family = expectedFamily();
  if (!family.empty()) {
    EXPECT_EQ(std::wstring(logFont.lfFaceName), family);
    EXPECT_EQ(drawn.face, family) << "the face GDI draws the captions in";
    EXPECT_EQ(drawn.metrics.tmHeight - drawn.metrics.tmInternalLeading, height)
        << "the characters' height";
    return;
  }
  // The message font, as GDI draws it at the buttons' size and weight.
  LOGFONTW message = messageFont();
  EXPECT_EQ(std::wstring(logFont.lfFaceName), std::wstring(message.lfFaceName));
  message.lfHeight = -height;
  message.lfWeight = 700;
  const HFONT reference = CreateFontIndirectW(&message);
  const Drawn wanted = drawnWith(reference);
  DeleteObject(reference);
  EXPECT_EQ(drawn.face, wanted.face) << "the face GDI draws the captions in";
  EXPECT_EQ(drawn.metrics.tmHeight, wanted.metrics.tmHeight);
}

// The buttons' places and fonts at `dpi`.
void expectButtonsAt(HWND main, UINT dpi) {
  for (std::size_t i = 0; i < std::size(ex::kButtons); ++i) {
    SCOPED_TRACE(ex::kButtons[i].name);
    HWND button = GetDlgItem(main, buttonId(i));
    ASSERT_NE(button, nullptr);
    RECT got{};
    GetWindowRect(button, &got);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&got), 2);
    const layout::TwipRect& place = layout::kButtons[i].place;
    const RECT want{pixels(place.left, dpi), pixels(place.top, dpi), pixels(place.right(), dpi),
                    pixels(place.bottom(), dpi)};
    EXPECT_TRUE(EqualRect(&got, &want)) << "rectangle at " << dpi << " dpi";

    expectButtonFont(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), dpi);
  }
}

// The client area, the buttons and the smallest window size, at `dpi`.
void expectLayoutAt(HWND main, UINT dpi) {
  RECT client{};
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, pixels(layout::kClientWidth, dpi)) << "client width";
  EXPECT_EQ(client.bottom, pixels(layout::kClientHeight, dpi)) << "client height";
  expectButtonsAt(main, dpi);
  RECT window{};
  GetWindowRect(main, &window);
  MINMAXINFO limits{};
  SendMessageW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, window.right - window.left) << "smallest width";
  EXPECT_EQ(limits.ptMinTrackSize.y, window.bottom - window.top) << "smallest height";
}

// The dialogs are drawn and sized with the fonts every Windows has, as
// Wine has them with its own fonts installed in the prefix (on Debian:
// fonts-wine): Tahoma, for which the dialog font stands there, and
// Marlett, which draws the title bar's buttons.
TEST(TestMachine, HasTheFontsOfWindows) {
  const HDC screen = GetDC(nullptr);
  for (const std::u16string_view family : {u"Tahoma", u"Marlett"}) {
    EXPECT_TRUE(fontFamilyExists(screen, family)) << toWstring(family) << " is installed";
  }
  ReleaseDC(nullptr, screen);
}

TEST(DpiFunctions, ThePerMonitorOnesAreFound) {
  const DpiFunctions found = DpiFunctions::lookUp();
  EXPECT_TRUE(found.getDpiForWindow && found.getDpiForSystem && found.adjustWindowRectExForDpi);
}

TEST_F(Window, LaidOutForTheMonitorsDpi) {
  expectLayoutAt(frmMain.window(), GetDpiForWindow(frmMain.window()));
}

// The window's icons at the sizes the system asks for at `dpi`.
void expectIconsAt(HWND main, UINT dpi) {
  expectIconSize(windowIcon(main, ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, dpi),
                 "large window icon");
  expectIconSize(windowIcon(main, ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, dpi),
                 "small window icon");
}

TEST_F(Window, IconsAtTheSizesTheSystemAsks) {
  expectIconsAt(frmMain.window(), GetDpiForWindow(frmMain.window()));
}

// A move to a monitor of another dpi: the buttons, their font and the
// window's size follow it, and the window takes the rectangle Windows
// suggests.
TEST_F(Window, FollowsAChangeOfDpi) {
  HWND main = frmMain.window();
  const UINT before = GetDpiForWindow(main);
  for (const UINT dpi : {before * 3 / 2, before * 2, before}) {
    SCOPED_TRACE(::testing::Message() << "to " << dpi << " dpi");
    const SIZE size = windowSizeAt(main, dpi);
    RECT suggested{40, 30, 40 + size.cx, 30 + size.cy};
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    GetWindowRect(main, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested)) << "the window takes the suggested rectangle";
    expectButtonsAt(main, dpi);
    expectIconsAt(main, dpi);
    MINMAXINFO limits{};
    SendMessageW(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, size.cx) << "smallest width";
    EXPECT_EQ(limits.ptMinTrackSize.y, size.cy) << "smallest height";
  }
}

// As on Windows 7: the lookups find nothing, and the screen's dpi is the
// only one there is.
TEST(WindowAsOnWindows7, LaidOutForTheScreensDpi) {
  FrmMain frmMain(instance(), DpiFunctions{});
  ASSERT_NE(frmMain.window(), nullptr);
  const UINT dpi = screenDpi();
  std::printf("system dpi without the per-monitor functions: %u\n", dpi);
  expectLayoutAt(frmMain.window(), dpi);
  expectIconSize(windowIcon(frmMain.window(), ICON_BIG), GetSystemMetrics(SM_CXICON),
                 "large window icon");
  expectIconSize(windowIcon(frmMain.window(), ICON_SMALL), GetSystemMetrics(SM_CXSMICON),
                 "small window icon");
}

// Made on a monitor whose dpi is not the system's (the primary
// monitor's): the window is sized and laid out for its own monitor from
// the start. Only the window's own dpi lookup says so here, while Wine
// frames the window for the screen's dpi, so the outer size is checked
// rather than the client area.
UINT WINAPI dpiOfAnotherMonitor(HWND) { return screenDpi() * 3 / 2; }

TEST(WindowOnAMonitorOfAnotherDpi, LaidOutForThatMonitor) {
  DpiFunctions dpi = DpiFunctions::lookUp();
  dpi.getDpiForWindow = dpiOfAnotherMonitor;
  FrmMain frmMain(instance(), dpi);
  HWND main = frmMain.window();
  ASSERT_NE(main, nullptr);
  const UINT monitorDpi = screenDpi() * 3 / 2;
  const SIZE size = windowSizeAt(main, monitorDpi);
  RECT made{};
  GetWindowRect(main, &made);
  EXPECT_EQ(made.right - made.left, size.cx) << "width";
  EXPECT_EQ(made.bottom - made.top, size.cy) << "height";
  expectButtonsAt(main, monitorDpi);
  expectIconsAt(main, monitorDpi);
}

}  // namespace
}  // namespace termwise::inprocess
