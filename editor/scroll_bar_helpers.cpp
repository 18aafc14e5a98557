/*
 * Creates scroll bar controls and turns scroll codes into positions. The control itself keeps
 * position and range, so StepScrollBar reads both back on each call and holds no state of its own.
 */
#include "editor/scroll_bar_helpers.h"

#include <algorithm>

#include "platform/controls/scroll_bar.h"
#include "platform/user/window.h"

namespace kavora {

win::HWND CreateScrollBarControl(win::HWND parent, int x, int y, int width, int height, win::DWORD style, int id,
                                 int min, int max) {
  const win::HINSTANCE instance = win::GetWindowWord(parent, win::GWL_HINSTANCE);
  // For a child window the menu argument carries the control's id.
  const win::HWND bar = win::CreateWindowEx(0, "scrollbar", "", win::WS_CHILD | win::WS_VISIBLE | style, x, y, width,
                                            height, parent, static_cast<win::HMENU>(id), instance, nullptr);
  if (bar != 0) win::SetScrollRange(bar, win::SB_CTL, min, max, win::TRUE);
  return bar;
}

std::int16_t StepScrollBar(win::HWND bar, int code, int thumb) {
  int position = win::GetScrollPos(bar, win::SB_CTL);
  int min = 0;
  int max = 0;
  win::GetScrollRange(bar, win::SB_CTL, &min, &max);
  const int span = max - min;
  // A page is an eighth of the range: 0..255 gives 255 / 8 = 31. The floor of 1 keeps page clicks
  // moving when the span is below 8.
  const int page = std::max(span / 8, 1);
  switch (code) {
    case win::SB_LINEUP: position = std::max(position - 1, 0); break;
    case win::SB_LINEDOWN: position = std::min(position + 1, span); break;
    case win::SB_PAGEUP: position = std::max(position - page, 0); break;
    case win::SB_PAGEDOWN: position = std::min(position + page, span); break;
    case win::SB_THUMBPOSITION:
    case win::SB_THUMBTRACK: position = thumb; break;
    case win::SB_TOP: position = 0; break;
    case win::SB_BOTTOM: position = span; break;
    // Other codes, such as the end of a scroll, set the same position again.
    default: break;
  }
  win::SetScrollPos(bar, win::SB_CTL, position, win::TRUE);
  return static_cast<std::int16_t>(min + position);
}

}  // namespace kavora
