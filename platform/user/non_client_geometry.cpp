#include "platform/user/non_client_geometry.h"

#include "platform/gdi/surface.h"
#include "platform/session/messages.h"
#include "platform/user/rect.h"
#include "platform/user/window_styles.h"

namespace win {
namespace {

bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

int EdgeFor(DWORD style, DWORD exStyle, const SystemMetricsTable& m) {
  // The order decides when styles are combined: a sizing frame wins over a dialog frame, and that
  // over a plain border.
  if ((style & WS_THICKFRAME) != 0) return m.frame;
  if ((exStyle & WS_EX_DLGMODALFRAME) != 0) return m.dialogFrame;
  if ((style & WS_CAPTION) == WS_DLGFRAME) return m.dialogFrame;
  if ((style & WS_BORDER) != 0) return m.border;
  return 0;
}

int CaptionFor(DWORD style, const SystemMetricsTable& m) {
  if (!HasCaption(style)) return 0;
  // With a sizing frame the caption is one border shorter: metrics of 20 and 1 give 19.
  return (style & WS_THICKFRAME) != 0 ? m.caption - m.border : m.caption;
}

// A minimized window keeps its caption and a plain border only.
DWORD EffectiveStyle(DWORD style) { return (style & WS_MINIMIZE) != 0 ? (style & ~WS_THICKFRAME) | WS_BORDER : style; }

}  // namespace

NonClientInsets NonClientInsetsFor(DWORD style, DWORD exStyle, bool hasMenuBar, const SystemMetricsTable& m) {
  if ((style & WS_MINIMIZE) != 0) hasMenuBar = false;
  style = EffectiveStyle(style);
  const int edge = EdgeFor(style, exStyle, m);
  NonClientInsets insets{edge, edge, edge, edge};
  insets.top += CaptionFor(style, m);
  if (hasMenuBar && (style & WS_CHILD) == 0) insets.top += m.menu;
  return insets;
}

NonClientLayout LayoutNonClient(DWORD style, DWORD exStyle, bool hasMenuBar, int width, int height,
                                const SystemMetricsTable& m) {
  NonClientLayout layout;
  const NonClientInsets insets = NonClientInsetsFor(style, exStyle, hasMenuBar, m);
  const bool minimized = (style & WS_MINIMIZE) != 0;
  if (minimized) hasMenuBar = false;
  style = EffectiveStyle(style);
  layout.edge = insets.left;
  layout.sizable = (style & WS_THICKFRAME) != 0;
  const int captionHeight = CaptionFor(style, m);
  // The left inset is the bare edge thickness; the top inset already includes the caption and menu
  // bar.
  int y = insets.left;
  if (captionHeight > 0) {
    // The caption's last row is the line between caption and what follows.
    layout.caption = {insets.left, y, width - insets.right, y + captionHeight - m.border};
    const int box = RectHeight(layout.caption);
    if ((style & WS_SYSMENU) != 0) {
      layout.sysMenuBox = {layout.caption.left, layout.caption.top, layout.caption.left + box, layout.caption.bottom};
    }
    LONG right = layout.caption.right;
    if ((style & WS_MAXIMIZEBOX) != 0) {
      // The boxes are squares as wide as the caption is high, placed from the right. With a
      // caption from 4 to 196 and a box of 18, the maximize box spans 178 to 196 and the minimize
      // box 160 to 178; without a maximize box the minimize box takes 178 to 196.
      layout.maxBox = {right - box, layout.caption.top, right, layout.caption.bottom};
      right -= box;
    }
    if ((style & WS_MINIMIZEBOX) != 0 && !minimized) {
      layout.minBox = {right - box, layout.caption.top, right, layout.caption.bottom};
    }
    y += captionHeight;
  }
  if (hasMenuBar && (style & WS_CHILD) == 0) {
    layout.menuBar = {insets.left, y, width - insets.right, y + m.menu - m.border};
    y += m.menu;
  }
  layout.client = {insets.left, insets.top, width - insets.right, height - insets.bottom};
  // A window smaller than its frame gets an empty client, not an inverted one.
  if (layout.client.right < layout.client.left) layout.client.right = layout.client.left;
  if (layout.client.bottom < layout.client.top) layout.client.bottom = layout.client.top;
  return layout;
}

LRESULT HitTestNonClient(const NonClientLayout& layout, int width, int height, POINT p) {
  if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return HTNOWHERE;
  if (RectContains(layout.client, p)) return HTCLIENT;
  // The boxes lie inside the caption, so they must be tested before it.
  if (RectContains(layout.sysMenuBox, p)) return HTSYSMENU;
  if (RectContains(layout.maxBox, p)) return HTMAXBUTTON;
  if (RectContains(layout.minBox, p)) return HTMINBUTTON;
  if (RectContains(layout.caption, p)) return HTCAPTION;
  if (RectContains(layout.menuBar, p)) return HTMENU;
  if (!layout.sizable) return HTBORDER;
  const int e = layout.edge;
  // With an edge of 4 a corner reaches 20 pixels: in a window 200 wide, point (15, 2) gives
  // HTTOPLEFT and (30, 2) gives HTTOP.
  const int corner = e + 16;  // a corner reaches a little along each side
  const bool left = p.x < e, right = p.x >= width - e, top = p.y < e, bottom = p.y >= height - e;
  const bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
  const bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
  if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
  if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
  if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
  if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return HTBORDER;
}

}  // namespace win
