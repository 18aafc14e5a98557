/*
 * Gives the standard answer to messages that a window's own procedure passes on, through one
 * switch that hands the longer cases to helpers. Many answers lead to further messages: a press on
 * a frame button becomes WM_SYSCOMMAND, which comes back here and ends in ShowWindow or WM_CLOSE,
 * so a program can step in on the way. Handlers run inside these sends and may destroy the window,
 * so the helpers read what they need from the Window before sending.
 */
#include "platform/gdi/drawing.h"
#include "platform/session/messages.h"
#include "platform/user/cursor.h"
#include "platform/user/input_state.h"
#include "platform/user/menu_tracker.h"
#include "platform/user/message_loop.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/paint.h"
#include "platform/user/rect.h"
#include "platform/user/size_move_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

// Only a top-level window gets room for a menu bar; the size comes from the window's whole
// rectangle, not its client area.
NonClientLayout LayoutOf(Session& session, const Window& w) {
  return LayoutNonClient(w.style, w.exStyle, w.parent == 0 && w.menu != 0, RectWidth(w.rect), RectHeight(w.rect),
                         session.Metrics());
}

LRESULT HitTest(Session& session, const Window& w, LPARAM lParam) {
  const RECT screen = session.Windows().ScreenRect(w.hwnd);
  // lParam holds screen coordinates, while the layout counts from the window's own corner. The
  // signed macros matter for points left of or above the screen's origin: 0xFFFF is -1, not 65535.
  const POINT p{GET_X_LPARAM(lParam) - screen.left, GET_Y_LPARAM(lParam) - screen.top};
  return HitTestNonClient(LayoutOf(session, w), RectWidth(w.rect), RectHeight(w.rect), p);
}

// The eight border and corner codes are consecutive, from HTLEFT (10) to HTBOTTOMRIGHT (17), so a
// range test covers them.
bool IsSizingHit(LRESULT hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

// A window made active gives the focus back to the window in it that last
// had it, or takes it itself when that one is gone, hidden or disabled; a
// focus already inside stays where it is.
void FocusOnActivation(Session& session, const Window& w) {
  const HWND focus = session.Input().focus;
  if (focus == w.hwnd || IsChild(w.hwnd, focus)) return;
  const HWND last = w.lastFocus;
  // The remembered window is checked afresh, because it may have been destroyed, moved to another
  // parent, hidden or disabled since it had the focus.
  const bool usable =
      last != 0 && (last == w.hwnd || IsChild(w.hwnd, last)) && IsWindowVisible(last) && IsWindowEnabled(last);
  SetFocus(usable ? last : w.hwnd);
}

void NonClientPress(Window& w, WPARAM hit, LPARAM lParam) {
  const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const HWND hwnd = w.hwnd;
  // The minimized case comes first: a press on the caption of a minimized window restores it and
  // must not start a move.
  if (hit == HTCAPTION && (w.style & WS_MINIMIZE) != 0) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
  } else if (hit == HTCAPTION && w.parent == 0 && !w.maximized) {
    RunSizeMoveLoop(hwnd, HTCAPTION, screen);
  } else if (IsSizingHit(static_cast<LRESULT>(hit)) && !w.maximized) {
    RunSizeMoveLoop(hwnd, static_cast<LRESULT>(hit), screen);
  } else if (hit == HTMENU) {
    TrackMenuBar(hwnd, &screen);
  } else if (hit == HTSYSMENU) {
    TrackSystemMenu(hwnd);
  } else if (hit == HTMINBUTTON) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
  } else if (hit == HTMAXBUTTON) {
    SendMessage(hwnd, WM_SYSCOMMAND, w.maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
  }
}

LRESULT SystemCommand(HWND hwnd, WPARAM command) {
  // The low four bits of a system command are reserved for the system's own use, so 0xF063 is
  // still SC_CLOSE (0xF060).
  switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_KEYMENU: TrackMenuBar(hwnd, nullptr); break;
    default: break;
  }
  return 0;
}

LRESULT SystemKey(Session& session, HWND hwnd, UINT message, WPARAM key) {
  Window* top = session.Windows().TopLevelOf(hwnd);
  if (top == nullptr) return 0;
  if (message == WM_SYSKEYDOWN && key == VK_F4) {
    // Posted rather than sent, so the window closes from the message loop and not while this key
    // is still being handled.
    PostMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (message == WM_SYSKEYDOWN && key == VK_F10) {
    SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
  } else if (message == WM_SYSKEYUP && key == VK_MENU && session.Input().menuKeyAlone) {
    // Cleared before the send, so that messages handled while the menu is open do not find the
    // flag still set.
    session.Input().menuKeyAlone = false;
    SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
  }
  return 0;
}

LRESULT EraseBackground(const Window& w, HDC hdc) {
  // 0 tells the caller that nothing was erased, which leaves the background to the window's own
  // painting.
  if (w.cls.hbrBackground == 0) return 0;
  RECT client{0, 0, RectWidth(w.clientInWindow), RectHeight(w.clientInWindow)};
  FillRect(hdc, &client, w.cls.hbrBackground);
  return 1;
}

LRESULT SetCursorFor(const Window& w, LPARAM lParam) {
  // The hit code is a signed 16-bit value: 0xFFFE in the low word must become HTERROR (-2), not
  // 65534.
  const LRESULT hit = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  if (hit == HTCLIENT) {
    // Without a class cursor the shape is left as it is, so a program that sets its own keeps it.
    if (w.cls.hCursor == 0) return FALSE;
    SetCursor(w.cls.hCursor);
    return TRUE;
  }
  SetCursor(LoadCursor(0, IDC_ARROW));
  return TRUE;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return 0;
  Session& session = CurrentSession();
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCHITTEST: return HitTest(session, *w, lParam);
    case WM_NCLBUTTONDOWN: NonClientPress(*w, wParam, lParam); return 0;
    case WM_NCACTIVATE:
      // The frame looks different when active, so it is only marked here and painted with the next
      // composition.
      w->nonClientDirty = true;
      session.GetDesktop().MarkDirty();
      return TRUE;
    case WM_ACTIVATE:
      // The high word tells whether the window is minimized, so only the low word may be compared.
      if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE) FocusOnActivation(session, *w);
      return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_SETCURSOR: return SetCursorFor(*w, lParam);
    case WM_SYSCOMMAND: return SystemCommand(hwnd, wParam);
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: return SystemKey(session, hwnd, message, wParam);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: return EraseBackground(*w, static_cast<HDC>(wParam));
    case WM_PAINT: {
      // The empty paint pair validates the update region; without it WM_PAINT would keep coming
      // for a window that does not paint.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
      // A null lParam clears the title. The text is stored before the link and the desktop are
      // told, so both see the new one.
      w->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      w->nonClientDirty = true;
      if (SessionLink* link = JoinedLink()) link->WindowTextChanged(hwnd, w->text);
      session.GetDesktop().WindowListChanged();
      return TRUE;
    case WM_GETTEXT: return CopyWindowText(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    // An unhandled wheel message climbs from parent to parent until a procedure takes it or a
    // top-level window answers 0.
    case WM_MOUSEWHEEL: return w->parent != 0 ? SendMessage(w->parent, message, wParam, lParam) : 0;
    default: return 0;
  }
}

}  // namespace win
