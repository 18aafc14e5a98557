#include "platform/user/paint.h"

#include "platform/gdi/device_context.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/rect.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

RECT ClientBounds(const Window& w) { return {0, 0, RectWidth(w.clientInWindow), RectHeight(w.clientInWindow)}; }

POINT ClientSurfaceOrigin(Session& session, const Window& w) {
  const POINT off = SurfaceOffset(session, w.hwnd);
  return {off.x + w.clientInWindow.left, off.y + w.clientInWindow.top};
}

bool Shown(const Window* w) { return w != nullptr && (w->style & WS_VISIBLE) != 0; }

}  // namespace

// Gives the window's top-left corner on its top-level window's surface: a child at screen (130,
// 90) in a top-level window at (100, 50) yields (30, 40).
POINT SurfaceOffset(Session& session, HWND hwnd) {
  const Window* top = session.Windows().TopLevelOf(hwnd);
  if (top == nullptr) return {};
  const RECT screen = session.Windows().ScreenRect(hwnd);
  return {screen.left - top->rect.left, screen.top - top->rect.top};
}

HDC CreateWindowSurfaceDC(Session& session, Surface* target, POINT origin, const std::vector<RECT>& clip) {
  const HDC dc = CreateSurfaceDC(target, origin, clip);
  session.GetDesktop().DamageDrawableBy(dc);
  return dc;
}

Region DrawableRegion(Session& session, HWND hwnd, bool wholeWindow) {
  Window* w = session.Windows().Find(hwnd);
  Window* top = session.Windows().TopLevelOf(hwnd);
  if (w == nullptr || top == nullptr || top->surface == nullptr) return {};
  if (w->parent != 0 && !session.Windows().ReallyVisible(hwnd)) return {};
  const POINT off = SurfaceOffset(session, hwnd);
  const RECT base = wholeWindow ? RECT{0, 0, RectWidth(w->rect), RectHeight(w->rect)} : w->clientInWindow;
  Region region(RectOffset(base, off.x, off.y));
  for (const Window* c = w; c->parent != 0;) {
    const Window* p = session.Windows().Find(c->parent);
    if (p == nullptr) break;
    const POINT pOff = SurfaceOffset(session, p->hwnd);
    const POINT pClient{pOff.x + p->clientInWindow.left, pOff.y + p->clientInWindow.top};
    region.Intersect(RectOffset(p->clientInWindow, pOff.x, pOff.y));
    bool above = false;
    for (const HWND sibling : p->children) {
      if (sibling == c->hwnd) {
        above = true;
      } else if (const Window* s = session.Windows().Find(sibling); above && Shown(s)) {
        region.Subtract(RectOffset(s->rect, pClient.x, pClient.y));
      }
    }
    c = p;
  }
  const POINT client{off.x + w->clientInWindow.left, off.y + w->clientInWindow.top};
  for (const HWND child : w->children) {
    if (const Window* c = session.Windows().Find(child); Shown(c))
      region.Subtract(RectOffset(c->rect, client.x, client.y));
  }
  region.Intersect(SurfaceBounds(*top->surface));
  return region;
}

// Replaces the update region with the full client and repeats this for all descendants, hidden
// ones included.
void InvalidateWholeWindow(Session& session, Window& window) {
  window.nonClientDirty = true;
  window.update = Region(ClientBounds(window));
  window.erasePending = true;
  for (const HWND child : window.children) {
    if (Window* c = session.Windows().Find(child)) InvalidateWholeWindow(session, *c);
  }
  session.GetDesktop().MarkDirty();
}

void ExposeChildArea(Session& session, Window& parent, const RECT& rectInParent) {
  const RECT area = RectIntersection(rectInParent, ClientBounds(parent));
  if (RectEmpty(area)) return;
  parent.update.Unite(area);
  parent.erasePending = true;
  for (const HWND child : parent.children) {
    Window* c = session.Windows().Find(child);
    // A child that the area merely touches is invalidated as a whole, with its own children.
    if (Shown(c) && !c->destroying && !RectEmpty(RectIntersection(c->rect, area))) InvalidateWholeWindow(session, *c);
  }
  session.GetDesktop().MarkDirty();
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  const RECT area = rect == nullptr ? ClientBounds(*w) : RectIntersection(*rect, ClientBounds(*w));
  if (!RectEmpty(area)) w->update.Unite(area);
  // The request is kept even when the area is empty, and a later call with FALSE does not withdraw
  // it.
  if (erase != FALSE) w->erasePending = true;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  if (rect == nullptr) {
    w->update = Region();
  } else {
    w->update.Subtract(*rect);
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  const Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  if (rect != nullptr) *rect = w->update.Bounds();
  return w->update.Empty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  const Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  // Only the window's own visible bit is checked here, not its parents'.
  if (!w->update.Empty() && (w->style & WS_VISIBLE) != 0) SendMessage(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr || ps == nullptr) return 0;
  Session& session = CurrentSession();
  Window* top = session.Windows().TopLevelOf(hwnd);
  const POINT origin = ClientSurfaceOrigin(session, *w);
  // Must be read before the region is emptied. It is not reduced by the visible part, so it may
  // cover areas the clip excludes.
  ps->rcPaint = w->update.Bounds();
  Region clip = w->update;
  clip.Offset(origin.x, origin.y);
  clip.Intersect(DrawableRegion(session, hwnd, false));
  // Emptied before WM_ERASEBKGND is sent, so anything the handler invalidates is kept for the next
  // paint.
  w->update = Region();
  ps->hdc = CreateWindowSurfaceDC(session, top->surface.get(), origin, clip.Rects());
  ps->fErase = FALSE;
  if (w->erasePending) {
    w->erasePending = false;
    // A nonzero reply means the handler erased the background, which leaves fErase FALSE.
    ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, ps->hdc, 0) == 0 ? TRUE : FALSE;
  }
  session.GetDesktop().MarkDirty();
  return ps->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps == nullptr) return FALSE;
  DeleteSurfaceDC(ps->hdc);
  CurrentSession().GetDesktop().MarkDirty();
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  Session& session = CurrentSession();
  if (hwnd == 0) {
    Surface& screen = session.GetDesktop().ComposedScreen();
    return CreateWindowSurfaceDC(session, &screen, {0, 0}, {SurfaceBounds(screen)});
  }
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return 0;
  Window* top = session.Windows().TopLevelOf(hwnd);
  // Unlike BeginPaint, this ignores the update region and leaves it unchanged.
  return CreateWindowSurfaceDC(session, top->surface.get(), ClientSurfaceOrigin(session, *w),
                               DrawableRegion(session, hwnd, false).Rects());
}

HDC GetWindowDC(HWND hwnd) {
  Session& session = CurrentSession();
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return 0;
  Window* top = session.Windows().TopLevelOf(hwnd);
  // The origin is the window's corner, so (0, 0) falls on the frame and not in the client.
  return CreateWindowSurfaceDC(session, top->surface.get(), SurfaceOffset(session, hwnd),
                               DrawableRegion(session, hwnd, true).Rects());
}

// Each GetDC or GetWindowDC call creates a new context, so each needs its own release.
int ReleaseDC(HWND, HDC hdc) {
  if (hdc == 0) return 0;
  DeleteSurfaceDC(hdc);
  CurrentSession().GetDesktop().MarkDirty();
  return 1;
}

}  // namespace win
