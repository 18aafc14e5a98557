/*
 * Shows, hides, minimizes, maximizes, enables and activates windows. ShowWindow dispatches to the
 * helpers for size and visibility and, for commands that ask for it, ends in ActivateWindow, which
 * raises the window and tells the old and the new one of the change. The active window and the
 * focus live in the session's input state, and a window that is hidden, minimized or disabled
 * gives up a focus it holds. Messages may destroy windows at many of these steps, so handles are
 * kept and records looked up again.
 */
#include <algorithm>

#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

bool FocusInside(Session& session, HWND hwnd) {
  const HWND focus = session.Input().focus;
  // IsChild does not count the window itself, hence the separate comparison.
  return focus != 0 && (focus == hwnd || IsChild(hwnd, focus));
}

void Hide(Session& session, Window& w) {
  const HWND hwnd = w.hwnd;
  // The bit is cleared before the message, so the handler already finds the window hidden.
  w.style &= ~WS_VISIBLE;
  SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
  Window* after = WindowOf(hwnd);
  if (after == nullptr) return;
  if (after->parent != 0) {
    if (Window* parent = WindowOf(after->parent)) ExposeChildArea(session, *parent, after->rect);
  }
  if (FocusInside(session, hwnd)) SetFocus(0);
  if (session.Input().active == hwnd) {
    const HWND next = NextActiveWindow(session, hwnd, after->owner);
    // Cleared first so that ActivateWindow finds no old window and does not deactivate this one a
    // second time; the WM_NCACTIVATE below takes the place of that.
    session.Input().active = 0;
    SendMessage(hwnd, WM_NCACTIVATE, FALSE, 0);
    if (next != 0) ActivateWindow(session, next);
  }
  session.GetDesktop().WindowListChanged();
}

void Maximize(Session& session, Window& w) {
  // A minimized window gets its normal rectangle back first, so that restoreRect below records
  // that place and not the slot of the minimized window.
  if ((w.style & WS_MINIMIZE) != 0) {
    w.style &= ~WS_MINIMIZE;
    w.rect = w.normalRect;
  }
  if (w.parent != 0 || w.maximized) return;
  w.restoreRect = w.rect;
  w.maximized = true;
  SetWindowRectangle(session, w, session.GetDesktop().WorkArea(), true);
}

constexpr int kMinimizedWidth = 160;

// The place of a minimized window: the next free slot along the bottom of
// the work area.
RECT MinimizedSlot(Session& session, const Window& w) {
  // The slot number is the count of other minimized top-level windows. Slots run left to right and
  // then stack upwards: in a work area 800 wide from x = 0, 5 fit in a row, so number 6 gets x =
  // 160 in the second row from the bottom.
  int index = 0;
  for (const HWND other : session.Windows().TopLevel()) {
    const Window* o = session.Windows().Find(other);
    if (o != nullptr && o != &w && (o->style & WS_MINIMIZE) != 0) ++index;
  }
  const NonClientInsets insets = NonClientInsetsFor(WS_MINIMIZE | WS_CAPTION, 0, false, session.Metrics());
  const int height = insets.top + insets.bottom;
  const RECT area = session.GetDesktop().WorkArea();
  // At least one per row, or the divisions below would divide by zero in an area narrower than a
  // slot.
  const int perRow = std::max(1, RectWidth(area) / kMinimizedWidth);
  const int x = area.left + (index % perRow) * kMinimizedWidth;
  const int y = area.bottom - (index / perRow + 1) * height;
  return {x, y, x + kMinimizedWidth, y + height};
}

void Minimize(Session& session, Window& w) {
  if (w.parent != 0 || (w.style & WS_MINIMIZE) != 0) return;
  const HWND hwnd = w.hwnd;
  w.normalRect = w.rect;
  const RECT slot = MinimizedSlot(session, w);
  // Set before the rectangle changes, so that the frame is laid out for a minimized window and
  // WM_SIZE reports SIZE_MINIMIZED. The maximized flag is left as it is.
  w.style |= WS_MINIMIZE;
  SetWindowRectangle(session, w, slot, true);
  if (FocusInside(session, hwnd)) SetFocus(0);
  if (session.Input().active == hwnd) {
    const HWND next = NextActiveWindow(session, hwnd, 0);
    if (next != 0) ActivateWindow(session, next);
  }
}

void Restore(Session& session, Window& w) {
  if ((w.style & WS_MINIMIZE) != 0) {
    w.style &= ~WS_MINIMIZE;
    SetWindowRectangle(session, w, w.normalRect, true);
    // Only one state is undone per call: a window minimized while maximized becomes maximized
    // again, and the next restore returns it to restoreRect.
    return;
  }
  if (!w.maximized) return;
  w.maximized = false;
  SetWindowRectangle(session, w, w.restoreRect, true);
}

}  // namespace

// A visible owner comes first, whatever its other styles. Otherwise the search runs from the top
// down and passes over WS_EX_TOPMOST windows and those being destroyed; 0 means no candidate.
HWND NextActiveWindow(Session& session, HWND leaving, HWND owner) {
  if (owner != 0 && owner != leaving && session.Windows().ReallyVisible(owner)) return owner;
  const auto& order = session.Windows().TopLevel();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window* c = session.Windows().Find(*it);
    if (*it != leaving && c != nullptr && !c->destroying && (c->style & WS_VISIBLE) != 0 &&
        (c->style & WS_DISABLED) == 0 && (c->exStyle & WS_EX_TOPMOST) == 0) {
      return *it;
    }
  }
  return 0;
}

void ActivateWindow(Session& session, HWND hwnd) {
  // A child handle stands for its top-level window. That window is raised even if it is already
  // active; only the messages are skipped then.
  Window* w = session.Windows().TopLevelOf(hwnd);
  if (w == nullptr || w->destroying) return;
  hwnd = w->hwnd;
  session.Windows().Raise(hwnd);
  session.GetDesktop().MarkDirty();
  const HWND old = session.Input().active;
  if (old == hwnd) return;
  // Recorded before any message goes out, so handlers that ask for the active window get the new
  // one. The old window hears first, and its handlers may destroy the new one, hence the check
  // before the second pair.
  session.Input().active = hwnd;
  if (WindowOf(old) != nullptr) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, 0));
  }
  if (WindowOf(hwnd) == nullptr) return;
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old, 0));
  session.GetDesktop().WindowListChanged();
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  Session& session = CurrentSession();
  // The return value is the earlier visibility, not success.
  const BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
  if (command == SW_HIDE) {
    if (wasVisible) Hide(session, *w);
    return wasVisible;
  }
  // Size changes come before the visible bit is set, so a hidden window appears at its final
  // place.
  if (command == SW_SHOWMAXIMIZED) Maximize(session, *w);
  if (command == SW_RESTORE || command == SW_SHOWNORMAL) Restore(session, *w);
  if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) Minimize(session, *w);
  w = WindowOf(hwnd);
  if (w == nullptr) return wasVisible;
  if (!wasVisible) {
    w->style |= WS_VISIBLE;
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (Window* shown = WindowOf(hwnd)) InvalidateWholeWindow(session, *shown);
    session.GetDesktop().WindowListChanged();
  }
  const bool activate =
      command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINIMIZED && command != SW_MINIMIZE;
  w = WindowOf(hwnd);
  if (w != nullptr && w->parent == 0 && activate) ActivateWindow(session, hwnd);
  return wasVisible;
}

BOOL IsIconic(HWND hwnd) {
  const Window* w = WindowOf(hwnd);
  return w != nullptr && (w->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  const Window* w = WindowOf(hwnd);
  return w != nullptr && w->maximized && (w->style & WS_MINIMIZE) == 0 ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) { return CurrentSession().Windows().ReallyVisible(hwnd) ? TRUE : FALSE; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  // Nothing is sent when the state already fits: enabling a window that is not disabled compares
  // true with true and returns.
  if ((enable != FALSE) == (wasDisabled == FALSE)) return wasDisabled;
  if (enable != FALSE) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    if (FocusInside(CurrentSession(), hwnd)) SetFocus(0);
  }
  w->nonClientDirty = true;
  SendMessage(hwnd, WM_ENABLE, enable != FALSE ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const Window* w = WindowOf(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  Session& session = CurrentSession();
  if (w->parent == 0) {
    ActivateWindow(session, hwnd);
    return TRUE;
  }
  Window* parent = WindowOf(w->parent);
  // Children are stored bottom first, so the top is the end of the list; erasing first keeps the
  // handle in it once.
  std::erase(parent->children, hwnd);
  parent->children.push_back(hwnd);
  InvalidateWholeWindow(session, *w);
  return TRUE;
}

HWND GetActiveWindow() { return CurrentSession().Input().active; }

HWND SetActiveWindow(HWND hwnd) {
  Session& session = CurrentSession();
  const HWND old = session.Input().active;
  if (WindowOf(hwnd) != nullptr) ActivateWindow(session, hwnd);
  return old;
}

}  // namespace win
