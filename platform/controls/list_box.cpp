/*
 * Runs a single-selection list whose items, first visible row and selected index live in a
 * ListBoxState per window. User scrolling goes through ScrollTo, and choosing an item by mouse,
 * key or LB_SETCURSEL through Select. Both finish in Changed, which brings the scroll bar into
 * line and invalidates the list for Paint. The bar is a child window that reports back with
 * WM_VSCROLL. Only choices made by the user notify the parent, and only with LBS_NOTIFY.
 */
#include "platform/controls/list_box.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/controls/control_notify.h"
#include "platform/controls/control_paint.h"
#include "platform/controls/control_state.h"
#include "platform/controls/list_box_lines.h"
#include "platform/controls/list_box_rows.h"
#include "platform/controls/scroll_bar.h"
#include "platform/gdi/device_context.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system_metrics.h"
#include "platform/user/system_parameters.h"
#include "platform/user/window.h"

namespace win {
namespace {

constexpr int kScrollBarId = 1;

struct ListBoxState {
  ListBoxLines items;      // in the order added
  int top = 0;             // index of the first row shown
  int selected = -1;       // selected item, -1 for none
  int rowHeight = 16;      // the system font's height, measured at creation
  bool focused = false;    // has the keyboard focus
  HWND bar = 0;            // the vertical scroll bar (WS_VSCROLL), or 0
  int lastClickItem = -1;  // item and time of the last press, for double-clicks
  DWORD lastClickTime = 0;
};

// The part of the client area left of the bar: 120 pixels with a 16 pixel bar leave 104. It never
// gets a negative width.
RECT ItemArea(HWND hwnd, const ListBoxState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (s.bar != 0) client.right = std::max(client.left, client.right - GetSystemMetrics(SM_CXVSCROLL));
  return client;
}

// Computed from the current items and size at each call, so call it after changing the items, not
// before.
ListBoxRows RowsOf(HWND hwnd, const ListBoxState& s) {
  RECT area = ItemArea(hwnd, s);
  return {static_cast<int>(s.items.size()), s.rowHeight, area.bottom - area.top};
}

void UpdateBar(HWND hwnd, const ListBoxState& s) {
  if (s.bar == 0) return;
  // A list made taller keeps its top, which can then exceed the last regular one. With top 5 and a
  // last top of 3 the range becomes 0 to 5, so the position still fits. Only the second call
  // redraws the bar.
  SetScrollRange(s.bar, SB_CTL, 0, std::max(LastScrollTop(RowsOf(hwnd, s)), s.top), FALSE);
  SetScrollPos(s.bar, SB_CTL, s.top, TRUE);
}

void Changed(HWND hwnd, const ListBoxState& s) {
  UpdateBar(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void LayoutBar(HWND hwnd, const ListBoxState& s) {
  if (s.bar == 0) return;
  RECT client;
  GetClientRect(hwnd, &client);
  int width = GetSystemMetrics(SM_CXVSCROLL);
  MoveWindow(s.bar, client.right - width, 0, width, client.bottom, TRUE);
  UpdateBar(hwnd, s);
}

void OnCreate(HWND hwnd, ListBoxState& s) {
  // At least 1, so that each row in Paint moves further down.
  s.rowHeight = std::max(1, SystemTextHeight());
  // Without WS_VSCROLL the bar stays 0, which the other functions test for.
  if ((static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_VSCROLL) == 0) return;
  // Created with no size; LayoutBar places it along the right edge.
  s.bar = CreateWindowEx(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, hwnd,
                         static_cast<HMENU>(kScrollBarId), 0, nullptr);
  LayoutBar(hwnd, s);
}

void Paint(HWND hwnd, const ListBoxState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT area = ItemArea(hwnd, s);
  FillSolid(dc, area, kWindowColor);
  // Keeps long texts and a partly visible last row from running over the bar.
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  // Includes a row that only partly fits: a height of 50 with 16 pixel rows draws at y 0, 16, 32
  // and 48.
  for (int item = s.top, y = 0; item < static_cast<int>(s.items.size()) && y < area.bottom; ++item, y += s.rowHeight) {
    RECT row{area.left, y, area.right, y + s.rowHeight};
    bool selected = item == s.selected;
    if (selected) FillSolid(dc, row, kHighlightColor);
    DrawSystemText(dc, 2, y, std::string(s.items[static_cast<std::size_t>(item)]),
                   selected ? kHighlightTextColor : kFrameColor);
    if (selected && s.focused) DrawFocusRect(dc, &row);
  }
  EndPaint(hwnd, &ps);
}

void ScrollTo(HWND hwnd, ListBoxState& s, int top) {
  // The upper bound is held at 0 or more, because std::clamp needs its bounds in order. Callers
  // can therefore pass any row, even a negative one.
  top = std::clamp(top, 0, std::max(LastScrollTop(RowsOf(hwnd, s)), 0));
  if (top == s.top) return;
  s.top = top;
  Changed(hwnd, s);
}

void OnScroll(HWND hwnd, ListBoxState& s, WORD code, int thumb) {
  int page = FullRowsInView(RowsOf(hwnd, s));
  switch (code) {
    case SB_LINEUP: ScrollTo(hwnd, s, s.top - 1); break;
    case SB_LINEDOWN: ScrollTo(hwnd, s, s.top + 1); break;
    case SB_PAGEUP: ScrollTo(hwnd, s, s.top - page); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, s, s.top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(hwnd, s, thumb); break;
    case SB_TOP: ScrollTo(hwnd, s, 0); break;
    case SB_BOTTOM: ScrollTo(hwnd, s, LastScrollTop(RowsOf(hwnd, s))); break;
    default: break;
  }
}

// A row for each line a wheel notch scrolls.
void OnWheel(HWND hwnd, ListBoxState& s, WPARAM wParam) {
  // The cast to short restores the sign: rolling towards the user gives a negative delta.
  const int delta = static_cast<short>(HIWORD(static_cast<DWORD>(wParam)));
  UINT rowsPerNotch = 0;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &rowsPerNotch, 0);
  // Multiplies before dividing so that part of a notch still counts. With three rows per notch, a
  // delta of 120 moves up 3 rows, -120 moves down 3 and 60 moves up 1.
  ScrollTo(hwnd, s, s.top - delta * static_cast<int>(rowsPerNotch) / WHEEL_DELTA);
}

bool Notifies(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & LBS_NOTIFY) != 0; }

void Select(HWND hwnd, ListBoxState& s, int item, bool notify) {
  // Choosing the selected item again neither scrolls nor notifies.
  if (item == s.selected) return;
  s.selected = item;
  // Clearing the selection with -1 leaves the scroll position alone.
  if (item >= 0) s.top = TopToShowItem(RowsOf(hwnd, s), s.top, item);
  Changed(hwnd, s);
  // Sent after the state is updated, so a parent asking LB_GETCURSEL gets the new item.
  if (notify && Notifies(hwnd)) NotifyParentCommand(hwnd, LBN_SELCHANGE);
}

void OnButtonDown(HWND hwnd, ListBoxState& s, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  int item = ItemAtY(RowsOf(hwnd, s), s.top, GET_Y_LPARAM(lParam));
  // A press below the last item changes nothing but the focus.
  if (item < 0) return;
  DWORD now = GetMessageTime();
  // Unsigned subtraction survives the wrap of the clock: from 0xFFFFFFFB to 5 is 10 milliseconds.
  bool doubleClick = item == s.lastClickItem && now - s.lastClickTime <= kDoubleClickMs;
  // Forgetting the item after a double-click makes a third quick press start a new pair instead of
  // a second double-click.
  s.lastClickItem = doubleClick ? -1 : item;
  s.lastClickTime = now;
  Select(hwnd, s, item, true);
  if (doubleClick && Notifies(hwnd)) NotifyParentCommand(hwnd, LBN_DBLCLK);
}

bool OnKeyDown(HWND hwnd, ListBoxState& s, WPARAM key) {
  int count = static_cast<int>(s.items.size());
  // Also protects the clamp below, whose upper bound would be -1 for an empty list.
  if (count == 0) return false;
  int page = FullRowsInView(RowsOf(hwnd, s));
  int target = s.selected;
  switch (key) {
    case VK_UP: target = s.selected - 1; break;
    case VK_DOWN: target = s.selected + 1; break;
    case VK_PRIOR: target = s.selected - page; break;
    case VK_NEXT: target = s.selected + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_RETURN:
      if (s.selected >= 0 && Notifies(hwnd)) NotifyParentCommand(hwnd, LBN_DBLCLK);
      return true;
    default: return false;
  }
  // With nothing selected, Up and Down both reach item 0, from -2 and 0. Page Down from item 8 of
  // 10 with a page of 4 aims at 12 and stops at 9.
  Select(hwnd, s, std::clamp(target, 0, count - 1), true);
  return true;
}

LRESULT Insert(HWND hwnd, ListBoxState& s, int index, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  int count = static_cast<int>(s.items.size());
  if (count >= kListBoxMaxItems) return LB_ERRSPACE;
  // LB_ADDSTRING passes -1 and so appends; an index beyond the end does the same.
  if (index < 0 || index > count) index = count;
  s.items.Insert(static_cast<std::size_t>(index), text != nullptr ? text : "");
  // Keeps the same item selected: with 2 selected, inserting at 1 makes it 3. An empty selection,
  // -1, is below every index and stays.
  if (s.selected >= index) ++s.selected;
  Changed(hwnd, s);
  return index;
}

LRESULT ListMessage(HWND hwnd, ListBoxState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  int count = static_cast<int>(s.items.size());
  // Going through the signed type lets a wParam of -1 arrive as -1, which LB_SETCURSEL uses to
  // clear the selection.
  int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  bool valid = index >= 0 && index < count;
  switch (message) {
    case LB_ADDSTRING: return Insert(hwnd, s, -1, lParam);
    case LB_INSERTSTRING: return Insert(hwnd, s, index, lParam);
    case LB_DELETESTRING:
      if (!valid) return LB_ERR;
      s.items.Erase(static_cast<std::size_t>(index));
      // Deleting the selected item clears the selection, and -1 then fails the next test. Deleting
      // item 2 with 4 selected leaves 3.
      if (s.selected == index) s.selected = -1;
      if (s.selected > index) --s.selected;
      s.top = ClampTopIndex(RowsOf(hwnd, s), s.top);
      Changed(hwnd, s);
      // The count was taken before the deletion, so this is the number left.
      return count - 1;
    case LB_RESETCONTENT:
      s.items.Clear();
      s.top = 0;
      s.selected = -1;
      Changed(hwnd, s);
      return 0;
    // An invalid index clears the selection and still returns LB_ERR.
    case LB_SETCURSEL: Select(hwnd, s, valid ? index : -1, false); return valid ? index : LB_ERR;
    case LB_GETCURSEL: return s.selected;
    case LB_GETTEXTLEN: return valid ? static_cast<LRESULT>(s.items[static_cast<std::size_t>(index)].size()) : LB_ERR;
    case LB_GETTEXT: {
      if (!valid || lParam == 0) return LB_ERR;
      const std::string_view text = s.items[static_cast<std::size_t>(index)];
      char* out = reinterpret_cast<char*>(lParam);
      // The caller's buffer must hold the LB_GETTEXTLEN result plus one byte for the terminator.
      std::memcpy(out, text.data(), text.size());
      out[text.size()] = '\0';
      return static_cast<LRESULT>(text.size());
    }
    case LB_GETCOUNT: return count;
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX:
      if (!valid) return LB_ERR;
      s.top = ClampTopIndex(RowsOf(hwnd, s), index);
      Changed(hwnd, s);
      return 0;
  }
  return LB_ERR;
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBoxState* s = ControlStateFor<ListBoxState>(hwnd, message);
  if (s == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  // Everything in this number range ends here; a list message that ListMessage has no case for
  // returns LB_ERR.
  if (message >= LB_ADDSTRING && message <= LB_SETTOPINDEX) return ListMessage(hwnd, *s, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: OnCreate(hwnd, *s); return 0;
    case WM_SIZE:
      LayoutBar(hwnd, *s);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    // The low word of lParam is the thumb position, as NotifyParentScroll packs it.
    case WM_VSCROLL: OnScroll(hwnd, *s, static_cast<WORD>(wParam), LOWORD(static_cast<DWORD>(lParam))); return 0;
    case WM_LBUTTONDOWN:
    // Both kinds of press are handled alike, since OnButtonDown recognises double-clicks by item
    // and time.
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, *s, lParam); return 0;
    case WM_MOUSEWHEEL: OnWheel(hwnd, *s, wParam); return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(hwnd, *s, wParam)) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_NCDESTROY: DetachControlState<ListBoxState>(hwnd); break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win
