/*
 * Places windows and converts between screen, window and client coordinates. A change of rectangle
 * goes through SetWindowRectangle, which stores it, has UpdateNonClientGeometry recompute the
 * client area and surface, invalidates what needs painting, and only then sends WM_MOVE and
 * WM_SIZE. Those messages run window procedures that may destroy the window, so its record is
 * looked up again after them. Hit tests walk the z-order lists backwards, since these are stored
 * bottom first.
 */
#include <algorithm>

#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/paint.h"
#include "platform/user/rect.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

constexpr std::uint32_t kLightGrey = 0x00C0C0C0;

// Descends one level per turn: the topmost visible, enabled child under the point becomes the next
// window, until no child matches. Hidden and disabled children are passed over, so the point falls
// through to a sibling below them or to the parent.
HWND DeepestChildAt(Session& session, HWND hwnd, POINT screen) {
  for (;;) {
    Window* w = session.Windows().Find(hwnd);
    if (w == nullptr) return hwnd;
    const RECT client = session.Windows().ClientScreenRect(hwnd);
    // A point on the frame, outside the client area, belongs to this window itself, as children
    // lie in the client area.
    if (!RectContains(client, screen)) return hwnd;
    HWND found = 0;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
      const Window* c = session.Windows().Find(*it);
      if (c == nullptr || (c->style & WS_VISIBLE) == 0 || (c->style & WS_DISABLED) != 0) continue;
      if (RectContains(session.Windows().ScreenRect(*it), screen)) {
        found = *it;
        break;
      }
    }
    if (found == 0) return hwnd;
    hwnd = found;
  }
}

}  // namespace

void UpdateNonClientGeometry(Session& session, Window& window) {
  const bool child = (window.style & WS_CHILD) != 0;
  // An inverted rectangle counts as empty, so the layout and the surface never get a negative
  // size.
  const int width = std::max<LONG>(RectWidth(window.rect), 0);
  const int height = std::max<LONG>(RectHeight(window.rect), 0);
  const NonClientLayout layout =
      LayoutNonClient(window.style, window.exStyle, !child && window.menu != 0, width, height, session.Metrics());
  window.clientInWindow = layout.client;
  // A child has no surface of its own; it draws on that of its top-level window.
  if (child) return;
  if (window.surface == nullptr) {
    window.surface = std::make_unique<Surface>(MakeSurface(width, height, kLightGrey));
  } else if (window.surface->width != width || window.surface->height != height) {
    ResizeSurface(*window.surface, width, height, kLightGrey);
  }
}

void SetWindowRectangle(Session& session, Window& window, const RECT& rect, bool repaint) {
  const RECT old = window.rect;
  const bool moved = old.left != rect.left || old.top != rect.top;
  const bool sized = RectWidth(old) != RectWidth(rect) || RectHeight(old) != RectHeight(rect);
  window.rect = rect;
  UpdateNonClientGeometry(session, window);
  const HWND hwnd = window.hwnd;
  const bool visible = (window.style & WS_VISIBLE) != 0;
  // A visible child shares its parent's surface, so the parent must repaint the area the child
  // left, given as the old rectangle, and the child must repaint at its new place. A top-level
  // window that only moves keeps its pixels and needs just a new composition, unless the caller
  // asks for a repaint.
  if (window.parent != 0 && visible && (moved || sized)) {
    if (Window* parent = WindowOf(window.parent)) ExposeChildArea(session, *parent, old);
    InvalidateWholeWindow(session, window);
  } else if (sized || repaint) {
    InvalidateWholeWindow(session, window);
  }
  session.GetDesktop().MarkDirty();
  if (moved) SendMessage(hwnd, WM_MOVE, 0, MAKEPOINTLPARAM(rect.left, rect.top));
  // The WM_MOVE handler may have destroyed or resized the window, so the state and client size for
  // WM_SIZE are read from the record as it is now.
  Window* after = WindowOf(hwnd);
  if (sized && after != nullptr) {
    const WPARAM kind = (after->style & WS_MINIMIZE) != 0 ? SIZE_MINIMIZED
                        : after->maximized                ? SIZE_MAXIMIZED
                                                          : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, kind,
                MAKELPARAM(static_cast<WORD>(RectWidth(after->clientInWindow)),
                           static_cast<WORD>(RectHeight(after->clientInWindow))));
  }
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  // Negative sizes become 0: x = 10 with width = -5 gives left = right = 10.
  SetWindowRectangle(CurrentSession(), *w, {x, y, x + std::max(width, 0), y + std::max(height, 0)}, repaint != 0);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (WindowOf(hwnd) == nullptr || rect == nullptr) return FALSE;
  *rect = CurrentSession().Windows().ScreenRect(hwnd);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const Window* w = WindowOf(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = {0, 0, RectWidth(w->clientInWindow), RectHeight(w->clientInWindow)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  if (WindowOf(hwnd) == nullptr || point == nullptr) return FALSE;
  const RECT client = CurrentSession().Windows().ClientScreenRect(hwnd);
  point->x += client.left;
  point->y += client.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  if (WindowOf(hwnd) == nullptr || point == nullptr) return FALSE;
  const RECT client = CurrentSession().Windows().ClientScreenRect(hwnd);
  point->x -= client.left;
  point->y -= client.top;
  return TRUE;
}

HWND WindowFromPoint(POINT screen) {
  Session& session = CurrentSession();
  const auto& order = session.Windows().TopLevel();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window* w = session.Windows().Find(*it);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
    // The rectangle of a top-level window is already in screen coordinates. The first hit from the
    // top ends the search, even if a lower window also contains the point.
    if (RectContains(w->rect, screen)) return DeepestChildAt(session, *it, screen);
  }
  return 0;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  const Window* w = WindowOf(parent);
  if (w == nullptr) return 0;
  const RECT client{0, 0, RectWidth(w->clientInWindow), RectHeight(w->clientInWindow)};
  if (!RectContains(client, clientPoint)) return 0;
  // Looks at direct children only and, unlike WindowFromPoint, also returns disabled ones. A
  // client point on no child gives the parent, and a point outside the client area gives 0.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    const Window* c = WindowOf(*it);
    if (c != nullptr && (c->style & WS_VISIBLE) != 0 && RectContains(c->rect, clientPoint)) return *it;
  }
  return parent;
}

}  // namespace win
