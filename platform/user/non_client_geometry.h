// Non-client geometry derived from the system metrics table:
//   sizing frame (WS_THICKFRAME): SM_CXFRAME on every side, a caption of
//     SM_CYCAPTION - SM_CYBORDER below the top frame;
//   border (WS_BORDER, WS_CAPTION): SM_CXBORDER on every side, a caption of
//     SM_CYCAPTION below the top border;
//   dialog frame (WS_DLGFRAME alone, WS_EX_DLGMODALFRAME): SM_CXDLGFRAME;
//   a menu bar adds SM_CYMENU below the caption;
//   a minimized window (WS_MINIMIZE) is its bordered caption alone.
// The caption holds the system-menu box at the left and the minimize and
// maximize boxes at the right.
// So WS_OVERLAPPEDWINDOW of outer size (2·FRAME + w, CAPTION − BORDER +
// 2·FRAME + h) and WS_CAPTION windows of (2·BORDER + w, CAPTION + 2·BORDER
// + h) have a client of exactly w × h.
#pragma once

#include "platform/kernel/types.h"
#include "platform/user/system_metrics.h"

namespace win {

struct NonClientInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

NonClientInsets NonClientInsetsFor(DWORD style, DWORD exStyle, bool hasMenuBar, const SystemMetricsTable& m);

// The parts of a window's non-client area, in window coordinates (0, 0 at
// the window's top-left corner). Empty rectangles for absent parts.
struct NonClientLayout {
  int edge = 0;  // thickness of the outer frame or border
  bool sizable = false;
  RECT caption;     // the title bar, without its bottom line
  RECT sysMenuBox;  // close box at the left of the caption
  RECT minBox;      // minimize box, left of the maximize box
  RECT maxBox;      // maximize box at the right of the caption
  RECT menuBar;     // without its bottom line
  RECT client;
};

NonClientLayout LayoutNonClient(DWORD style, DWORD exStyle, bool hasMenuBar, int width, int height,
                                const SystemMetricsTable& m);

// Hit-test code (HT*) of a point in window coordinates.
LRESULT HitTestNonClient(const NonClientLayout& layout, int width, int height, POINT windowPoint);

}  // namespace win
