/*
 * Draws frames, captions and menu bars for the dirty windows of one top-level window's tree.
 * PaintTree visits a window before its children, and PaintNonClient computes the layout, then
 * opens a context on the top-level window's surface, clipped to the visible part outside the
 * client. Frame, caption and menu bar are painted through that one context in window coordinates,
 * and it is deleted at the end.
 */
#include "platform/user/non_client_painting.h"

#include "platform/gdi/device_context.h"
#include "platform/user/look.h"
#include "platform/user/menu_drawing.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/rect.h"
#include "platform/user/system_text.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

void PaintFrame(HDC dc, const NonClientLayout& layout, int width, int height) {
  const RECT outer{0, 0, width, height};
  if (layout.edge <= 0) return;
  FrameSolid(dc, outer, kFrameColor);
  if (layout.edge == 1) return;
  // A thicker edge is a dark line outside and inside with face colour between: for an edge of 4,
  // rings 0 and 3 are dark and rings 1 and 2 are face colour.
  for (int i = 1; i < layout.edge - 1; ++i) FrameSolid(dc, {i, i, width - i, height - i}, kFaceColor);
  const int e = layout.edge - 1;
  FrameSolid(dc, {e, e, width - e, height - e}, kFrameColor);
}

void PaintSysMenuBox(HDC dc, const RECT& box) {
  FillSolid(dc, box, kFaceColor);
  FillSolid(dc, {box.right - 1, box.top, box.right, box.bottom}, kFrameColor);
  const int cy = (box.top + box.bottom) / 2;
  // The bar is three rows high, so its outline leaves one light row in the middle.
  const RECT bar{box.left + 3, cy - 2, box.right - 4, cy + 1};
  FillSolid(dc, bar, kLightColor);
  FrameSolid(dc, bar, kFrameColor);
}

void PaintMaxBox(HDC dc, const RECT& box, bool maximized) {
  FillSolid(dc, box, kFaceColor);
  FillSolid(dc, {box.left, box.top, box.left + 1, box.bottom}, kFrameColor);
  const int cx = (box.left + box.right) / 2;
  const int top = box.top + 5;
  // Rows of 1, 3, 5 and 7 pixels form a triangle pointing up.
  for (int i = 0; i < 4; ++i) FillSolid(dc, {cx - i, top + i, cx + i + 1, top + i + 1}, kFrameColor);
  if (maximized) {
    // Counts upward from the tip at top + 11 to the widest row at top + 8, giving a second
    // triangle that points down, four rows below the first.
    for (int i = 0; i < 4; ++i) FillSolid(dc, {cx - i, top + 11 - i, cx + i + 1, top + 12 - i}, kFrameColor);
  }
}

void PaintMinBox(HDC dc, const RECT& box) {
  FillSolid(dc, box, kFaceColor);
  FillSolid(dc, {box.left, box.top, box.left + 1, box.bottom}, kFrameColor);
  const int cx = (box.left + box.right) / 2;
  const int top = box.top + 7;
  // Rows of 7, 5, 3 and 1 pixels form a triangle pointing down.
  for (int i = 0; i < 4; ++i) FillSolid(dc, {cx - 3 + i, top + i, cx + 4 - i, top + i + 1}, kFrameColor);
}

void PaintCaption(Session& session, HDC dc, const Window& w, const NonClientLayout& layout) {
  const bool active = session.Input().active == w.hwnd;
  const bool style95 = session.Options().system == 95;
  const COLORREF fill = active ? kActiveCaptionColor : (style95 ? kInactiveCaption95 : kInactiveCaption31);
  const COLORREF text = active ? kCaptionTextColor : (style95 ? kFaceColor : kMenuTextColor);
  const RECT& c = layout.caption;
  FillSolid(dc, c, fill);
  // The caption rectangle stops above its bottom line, so the line is drawn separately.
  FillSolid(dc, {c.left, c.bottom, c.right, c.bottom + session.Metrics().border}, kFrameColor);
  if (!RectEmpty(layout.sysMenuBox)) PaintSysMenuBox(dc, layout.sysMenuBox);
  if (!RectEmpty(layout.maxBox)) PaintMaxBox(dc, layout.maxBox, w.maximized);
  if (!RectEmpty(layout.minBox)) PaintMinBox(dc, layout.minBox);
  const int left = RectEmpty(layout.sysMenuBox) ? c.left : layout.sysMenuBox.right;
  int right = RectEmpty(layout.maxBox) ? c.right : layout.maxBox.left;
  // The minimize box, when present, is the leftmost box on the right and so limits the title.
  if (!RectEmpty(layout.minBox)) right = layout.minBox.left;
  const int textWidth = SystemTextWidth(w.text);
  // Centring uses the space between the boxes: from 20 to 180, a title 60 wide starts at 70. A
  // title wider than the space starts left of it and is cut at both ends by the clip below.
  const int x = style95 ? left + 4 : left + (right - left - textWidth) / 2;
  IntersectClipRect(dc, left, c.top, right, c.bottom);
  DrawSystemText(dc, x, CentredTextTop(c.top, c.bottom), w.text, text);
  // The clip must be dropped here because the menu bar is painted later through the same context.
  SelectClipRgn(dc, 0);
}

void PaintMenuBarOf(Session& session, HDC dc, const Window& w, const NonClientLayout& layout) {
  const MenuData* menu = session.Menus().Find(w.menu);
  if (menu == nullptr) return;
  const RECT& bar = layout.menuBar;
  PaintMenuBar(dc, *menu, bar, LayoutMenuBar(*menu, bar, SystemTextWidth), w.menuBarHot);
  FillSolid(dc, {bar.left, bar.bottom, bar.right, bar.bottom + session.Metrics().border}, kFrameColor);
}

void PaintNonClient(Session& session, Window& w) {
  // Cleared before the early return below, so a window without any non-client area does not stay
  // dirty.
  w.nonClientDirty = false;
  const int width = RectWidth(w.rect);
  const int height = RectHeight(w.rect);
  const bool hasBar = w.parent == 0 && w.menu != 0;
  const NonClientLayout layout = LayoutNonClient(w.style, w.exStyle, hasBar, width, height, session.Metrics());
  if (layout.client.left == 0 && layout.client.top == 0 && layout.client.right == width &&
      layout.client.bottom == height) {
    return;
  }
  Window* top = session.Windows().TopLevelOf(w.hwnd);
  Region region = DrawableRegion(session, w.hwnd, true);
  const POINT off = SurfaceOffset(session, w.hwnd);
  // The region is in surface coordinates, so the client is shifted before it is cut out; this
  // keeps frame painting off the client's pixels.
  region.Subtract(RectOffset(layout.client, off.x, off.y));
  const HDC dc = CreateWindowSurfaceDC(session, top->surface.get(), off, region.Rects());
  PaintFrame(dc, layout, width, height);
  if (!RectEmpty(layout.caption)) PaintCaption(session, dc, w, layout);
  if (!RectEmpty(layout.menuBar)) PaintMenuBarOf(session, dc, w, layout);
  DeleteSurfaceDC(dc);
}

void PaintTree(Session& session, Window& w) {
  // A hidden window ends the walk for its children too, and their dirty flags stay set for a later
  // pass.
  if ((w.style & WS_VISIBLE) == 0) return;
  if (w.nonClientDirty) PaintNonClient(session, w);
  for (const HWND child : w.children) {
    if (Window* c = session.Windows().Find(child)) PaintTree(session, *c);
  }
}

}  // namespace

void PaintPendingNonClient(Session& session, Window& topLevel) { PaintTree(session, topLevel); }

}  // namespace win
