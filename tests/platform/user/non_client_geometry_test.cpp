// Non-client geometry: the window-size formulas give exact client areas,
// and hit-testing finds the parts.
#include "platform/user/non_client_geometry.h"

#include <gtest/gtest.h>

#include "platform/session/messages.h"
#include "platform/user/window_styles.h"

namespace win {
namespace {

// LayoutNonClient and HitTestNonClient are checked as plain calculations on style, size and
// metrics, with no window or session made. Outer sizes are built from this default table, so most
// rows follow its values, but literal results such as 1024 giving 1022 hold only while the border
// is 1. The hit tests take their points from the rectangles of a layout, so both functions must
// agree on the same width and height.
constexpr SystemMetricsTable kMetrics{};

// Outer size and style go in, the client size is what must come out.
struct SizeCase {
  const char* name;
  DWORD style;
  bool menuBar;
  int outerWidth;
  int outerHeight;
  int clientWidth;
  int clientHeight;
};

TEST(NonClientGeometryTest, WindowSizeFormulasGiveExactClientAreas) {
  const int frame = kMetrics.frame, border = kMetrics.border, caption = kMetrics.caption, menu = kMetrics.menu;
  // With the sizing frame the caption takes one border less than its metric; with a thin border it
  // counts in full. In the main bar caption, menu and two borders use up the whole height, which
  // leaves a client height of 0.
  const SizeCase cases[] = {
      // The display window: 2·FRAME + w, CAPTION − BORDER + 2·FRAME + h.
      {"display", WS_OVERLAPPEDWINDOW, false, 2 * frame + 100, caption - border + 2 * frame + 80, 100, 80},
      // The main bar: caption + menu + 2·border high, no client height.
      {"main bar", WS_OVERLAPPED | WS_SYSMENU | WS_CAPTION, true, 1024, caption + menu + 2 * border, 1022, 0},
      // Panels: WS_POPUP | WS_CAPTION | WS_SYSMENU (| WS_MAXIMIZEBOX).
      {"panel", WS_POPUP | WS_CAPTION | WS_SYSMENU, false, 2 * border + 300, caption + 2 * border + 200, 300, 200},
      {"panel max", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, false, 2 * border + 50,
       caption + 2 * border + 40, 50, 40},
      {"bordered child", WS_CHILD | WS_BORDER, false, 60, 20, 58, 18},
      {"plain child", WS_CHILD, false, 60, 20, 60, 20},
      {"plain popup", WS_POPUP, false, 60, 20, 60, 20},
  };
  for (const SizeCase& c : cases) {
    const NonClientLayout layout = LayoutNonClient(c.style, 0, c.menuBar, c.outerWidth, c.outerHeight, kMetrics);
    EXPECT_EQ(layout.client.right - layout.client.left, c.clientWidth) << c.name;
    EXPECT_EQ(layout.client.bottom - layout.client.top, c.clientHeight) << c.name;
  }
}

TEST(NonClientGeometryTest, HitTestFindsEachPart) {
  const DWORD style = WS_OVERLAPPEDWINDOW;
  const int w = 200, h = 150;
  const NonClientLayout l = LayoutNonClient(style, 0, true, w, h, kMetrics);
  struct Case {
    POINT p;
    LRESULT hit;
  };
  // Points run from 0 to w - 1 and h - 1, so (199, 149) is still the bottom right corner and (200,
  // 150) is outside. At (0, 0) two edges meet and the corner wins over both.
  const Case cases[] = {
      {{l.client.left + 5, l.client.top + 5}, HTCLIENT},
      {{l.sysMenuBox.left + 2, l.caption.top + 2}, HTSYSMENU},
      {{l.maxBox.left + 2, l.caption.top + 2}, HTMAXBUTTON},
      {{w / 2, l.caption.top + 2}, HTCAPTION},
      {{w / 2, l.menuBar.top + 2}, HTMENU},
      {{0, h / 2}, HTLEFT},
      {{w - 1, h / 2}, HTRIGHT},
      {{w / 2, 0}, HTTOP},
      {{w / 2, h - 1}, HTBOTTOM},
      {{0, 0}, HTTOPLEFT},
      {{w - 1, h - 1}, HTBOTTOMRIGHT},
      {{w - 1, 0}, HTTOPRIGHT},
      {{0, h - 1}, HTBOTTOMLEFT},
      {{w, h}, HTNOWHERE},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestNonClient(l, w, h, c.p), c.hit) << c.p.x << "," << c.p.y;
}

TEST(NonClientGeometryTest, BorderWindowsAreNotSizable) {
  const NonClientLayout l = LayoutNonClient(WS_POPUP | WS_CAPTION, 0, false, 100, 100, kMetrics);
  // Without WS_THICKFRAME the left edge answers HTBORDER instead of HTLEFT, so it offers no
  // sizing.
  EXPECT_EQ(HitTestNonClient(l, 100, 100, {0, 50}), HTBORDER);
  // Without WS_SYSMENU the box is an empty rectangle, which no point can hit.
  EXPECT_TRUE(l.sysMenuBox.right <= l.sysMenuBox.left);
}

}  // namespace
}  // namespace win
