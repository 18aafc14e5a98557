/*
 * Runs a nested message loop that moves or sizes a window until the drag ends. Each mouse step
 * recomputes the rectangle from the starting one and the pointer's total offset, so clamping at
 * the minimum size leaves no accumulated drift. Messages outside the mouse range are still
 * dispatched, so other windows keep working during the drag.
 */
#include "platform/user/size_move_loop.h"

#include <algorithm>

#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/window_internal.h"

namespace win {

// Sizing clamps the dragged edge against the opposite, fixed one. With left 100, right 300,
// minWidth 100 and HTLEFT, dx 150 gives min(250, 200) = 200: the width stops at 100 and the right
// edge stays put.
RECT DraggedRect(const RECT& start, LRESULT hit, int dx, int dy, int minWidth, int minHeight) {
  if (hit == HTCAPTION) return {start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
  RECT r = start;
  const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
  if (left) r.left = std::min<LONG>(start.left + dx, start.right - minWidth);
  if (right) r.right = std::max<LONG>(start.right + dx, start.left + minWidth);
  if (top) r.top = std::min<LONG>(start.top + dy, start.bottom - minHeight);
  if (bottom) r.bottom = std::max<LONG>(start.bottom + dy, start.top + minHeight);
  return r;
}

void RunSizeMoveLoop(HWND hwnd, LRESULT hit, POINT startScreen) {
  Session& session = CurrentSession();
  Window* w = WindowOf(hwnd);
  // With the button already up, no release would come to end the loop.
  if (w == nullptr || !session.Input().buttons[0]) return;
  const RECT start = w->rect;
  const int minW = session.Metrics().minWidth;
  const int minH = session.Metrics().minHeight;
  SetCapture(hwnd);
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  MSG msg;
  for (;;) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      // Posted again so that the outer loop also sees the quit and its code.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Dispatched messages may destroy the window or take the capture, so both are checked each
    // round.
    Window* current = WindowOf(hwnd);
    if (current == nullptr || GetCapture() != hwnd) break;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      const POINT p = session.Input().cursor;
      const RECT r = DraggedRect(start, hit, p.x - startScreen.x, p.y - startScreen.y, minW, minH);
      SetWindowRectangle(session, *current, r, false);
      if (msg.message == WM_LBUTTONUP) break;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      SetWindowRectangle(session, *current, start, false);
      break;
    } else if (msg.message < WM_MOUSEMOVE || msg.message > WM_MBUTTONUP) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  if (WindowOf(hwnd) != nullptr) {
    if (GetCapture() == hwnd) ReleaseCapture();
    SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
  }
}

}  // namespace win
