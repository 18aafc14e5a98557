#include "platform/controls/scroll_bar.h"

#include <algorithm>

#include "platform/controls/control_notify.h"
#include "platform/controls/control_paint.h"
#include "platform/controls/control_state.h"
#include "platform/controls/scroll_bar_geometry.h"
#include "platform/session/messages.h"
#include "platform/user/class_registry.h"
#include "platform/user/cursor.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace win {
namespace {

constexpr UINT kRepeatTimer = 1;

// A press is in progress while held is not None. grab, trackOffset and trackPos count only while
// held is Thumb, and pos stays the parent's value even during a drag.
struct ScrollBarState {
  int min = 0;                               // range start
  int max = 100;                             // range end
  int pos = 0;                               // position the parent set
  ScrollBarPart held = ScrollBarPart::None;  // part pressed with the mouse
  bool heldUnderPointer = false;             // the held arrow or page area is under the pointer
  int grab = 0;                              // pointer minus thumb start at the press on the thumb
  int trackOffset = 0;                       // thumb start while dragged
  int trackPos = 0;                          // position of the dragged thumb
};

bool IsVertical(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SBS_VERT) != 0; }

ScrollBarMetrics MetricsOf(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (IsVertical(hwnd)) return {client.bottom, client.right};
  return {client.right, client.bottom};
}

int AlongOf(HWND hwnd, LPARAM lParam) { return IsVertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

// A rectangle spanning from..to along the bar and its whole thickness.
RECT PartRect(HWND hwnd, int from, int to) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (IsVertical(hwnd)) return {0, from, client.right, to};
  return {from, 0, to, client.bottom};
}

// The class is checked before the state is fetched, because the state of another kind of control
// must not be read as a ScrollBarState. Callers get null for such windows.
ScrollBarState* StateOf(HWND hwnd) {
  char name[16];
  if (GetClassName(hwnd, name, sizeof name) == 0 || FoldCase(name) != "scrollbar") return nullptr;
  return ControlState<ScrollBarState>(hwnd);
}

// One set of codes serves both directions, since the left and right codes equal the up and down
// ones. Callers pass only arrows and page areas, so the default is not reached from them.
WORD CodeOf(ScrollBarPart part) {
  switch (part) {
    case ScrollBarPart::LineUp: return SB_LINEUP;
    case ScrollBarPart::LineDown: return SB_LINEDOWN;
    case ScrollBarPart::PageUp: return SB_PAGEUP;
    case ScrollBarPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

ScrollBarPart PartAt(HWND hwnd, const ScrollBarState& s, int along) {
  return HitTestScrollBar(MetricsOf(hwnd), s.min, s.max, s.pos, along);
}

void Paint(HWND hwnd, ScrollBarState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  ScrollBarMetrics bar = MetricsOf(hwnd);
  bool vertical = IsVertical(hwnd);
  int arrow = ScrollArrowSize(bar);
  RECT whole = PartRect(hwnd, 0, bar.length);
  FillSolid(dc, whole, kFaceColor);
  RECT first = PartRect(hwnd, 0, arrow);
  RECT last = PartRect(hwnd, bar.length - arrow, bar.length);
  bool firstDown = s.held == ScrollBarPart::LineUp && s.heldUnderPointer;
  bool lastDown = s.held == ScrollBarPart::LineDown && s.heldUnderPointer;
  DrawButtonBox(dc, first, firstDown);
  DrawButtonBox(dc, last, lastDown);
  DrawArrowGlyph(dc, first, vertical ? ArrowDirection::Up : ArrowDirection::Left, firstDown);
  DrawArrowGlyph(dc, last, vertical ? ArrowDirection::Down : ArrowDirection::Right, lastDown);
  ScrollThumb thumb = ThumbAt(bar, s.min, s.max, s.pos);
  // During a drag the thumb follows the pointer by the pixel, even between two positions or before
  // the parent has set the new one.
  if (s.held == ScrollBarPart::Thumb) thumb.offset = s.trackOffset;
  if (thumb.size > 0) DrawRaisedBox(dc, PartRect(hwnd, thumb.offset, thumb.offset + thumb.size));
  EndPaint(hwnd, &ps);
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void OnButtonDown(HWND hwnd, ScrollBarState& s, LPARAM lParam) {
  int along = AlongOf(hwnd, lParam);
  ScrollBarPart part = PartAt(hwnd, s, along);
  if (part == ScrollBarPart::None) return;
  // With the capture, moves and the release reach the bar even when the pointer has left it.
  SetCapture(hwnd);
  s.held = part;
  s.heldUnderPointer = true;
  if (part == ScrollBarPart::Thumb) {
    ScrollThumb thumb = ThumbAt(MetricsOf(hwnd), s.min, s.max, s.pos);
    // Remembers where the thumb was gripped so that it does not jump: a press at 50 on a thumb
    // starting at 44 gives 6, and a move to 60 then asks for offset 54.
    s.grab = along - thumb.offset;
    s.trackOffset = thumb.offset;
    s.trackPos = s.pos;
  } else {
    // The first step is sent at once; the timer adds further steps only if the press lasts.
    NotifyParentScroll(hwnd, IsVertical(hwnd), CodeOf(part), 0);
    SetTimer(hwnd, kRepeatTimer, kScrollRepeatDelayMs, nullptr);
  }
  Repaint(hwnd);
}

void OnMouseMove(HWND hwnd, ScrollBarState& s, LPARAM lParam) {
  if (s.held == ScrollBarPart::None) return;
  int along = AlongOf(hwnd, lParam);
  // For an arrow or page area a move changes just the pressed look. Steps come from the press and
  // the timer, so moving the pointer quickly does not scroll faster.
  if (s.held != ScrollBarPart::Thumb) {
    bool under = PartAt(hwnd, s, along) == s.held;
    if (under != s.heldUnderPointer) Repaint(hwnd);
    s.heldUnderPointer = under;
    return;
  }
  ScrollBarMetrics bar = MetricsOf(hwnd);
  int offset = ClampThumbOffset(bar, along - s.grab);
  if (offset == s.trackOffset) return;
  s.trackOffset = offset;
  Repaint(hwnd);
  int pos = PositionFromThumbOffset(bar, s.min, s.max, offset);
  // Several offsets can stand for one position, so the thumb is redrawn for each new offset but
  // the parent hears only of a new position. With range 0..10 and 100 pixels of travel, 4 pixels
  // from the start is still position 0 and 5 pixels is position 1.
  if (pos == s.trackPos) return;
  s.trackPos = pos;
  NotifyParentScroll(hwnd, IsVertical(hwnd), SB_THUMBTRACK, pos);
}

void OnRepeatTimer(HWND hwnd, ScrollBarState& s) {
  if (s.held == ScrollBarPart::None || s.held == ScrollBarPart::Thumb) {
    KillTimer(hwnd, kRepeatTimer);
    return;
  }
  // Setting the timer again under the same id replaces the longer first delay with the repeat
  // interval.
  SetTimer(hwnd, kRepeatTimer, kScrollRepeatIntervalMs, nullptr);
  // A page area counts as held only while the thumb has not reached the
  // pointer, which the part now under the pointer tells.
  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(hwnd, &pointer);
  int along = IsVertical(hwnd) ? pointer.y : pointer.x;
  // The test uses the position the parent has set by now, and only the distance along the bar, so
  // a pointer that drifted off sideways still repeats. While the pointer is elsewhere the timer
  // keeps running, and the steps resume when it comes back.
  if (PartAt(hwnd, s, along) == s.held) NotifyParentScroll(hwnd, IsVertical(hwnd), CodeOf(s.held), 0);
}

// Ends a press: the notifications of the release, then the bar at rest.
void EndTracking(HWND hwnd, ScrollBarState& s, bool notify) {
  if (s.held == ScrollBarPart::None) return;
  ScrollBarPart held = s.held;
  // Cleared before the capture is released: the resulting WM_CAPTURECHANGED may lead back here,
  // and must find no press to end, or the parent would be notified twice.
  s.held = ScrollBarPart::None;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (notify) {
    // A thumb that was pressed but not moved reports the position it had at the press.
    if (held == ScrollBarPart::Thumb) NotifyParentScroll(hwnd, IsVertical(hwnd), SB_THUMBPOSITION, s.trackPos);
    NotifyParentScroll(hwnd, IsVertical(hwnd), SB_ENDSCROLL, 0);
  }
  Repaint(hwnd);
}

}  // namespace

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  ScrollBarState* s = bar == SB_CTL ? StateOf(hwnd) : nullptr;
  if (s == nullptr) return 0;
  int previous = s->pos;
  // The range may be given with min above max, and std::clamp needs its bounds in order.
  s->pos = std::clamp(pos, std::min(s->min, s->max), std::max(s->min, s->max));
  if (redraw) Repaint(hwnd);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  ScrollBarState* s = bar == SB_CTL ? StateOf(hwnd) : nullptr;
  return s == nullptr ? 0 : s->pos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  ScrollBarState* s = bar == SB_CTL ? StateOf(hwnd) : nullptr;
  if (s == nullptr) return FALSE;
  s->min = min;
  s->max = max;
  // A narrower range pulls the position in: 80 becomes 50 when the range changes from 0..100 to
  // 0..50. The parent is not notified.
  s->pos = std::clamp(s->pos, std::min(min, max), std::max(min, max));
  if (redraw) Repaint(hwnd);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  ScrollBarState* s = bar == SB_CTL ? StateOf(hwnd) : nullptr;
  if (s == nullptr) return FALSE;
  if (min != nullptr) *min = s->min;
  if (max != nullptr) *max = s->max;
  return TRUE;
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ScrollBarState* s = ControlStateFor<ScrollBarState>(hwnd, message);
  if (s == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, *s, lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, *s, lParam); return 0;
    case WM_LBUTTONUP: EndTracking(hwnd, *s, true); return 0;
    case WM_CAPTURECHANGED:
      if (static_cast<HWND>(lParam) != hwnd) EndTracking(hwnd, *s, true);
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer) OnRepeatTimer(hwnd, *s);
      return 0;
    case WM_NCDESTROY: DetachControlState<ScrollBarState>(hwnd); break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win
