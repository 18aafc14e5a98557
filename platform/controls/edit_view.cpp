/*
 * Computes scroll and text start from pixel widths alone and keeps no state, so the caller must
 * store the scroll returned.
 */
#include "platform/controls/edit_view.h"

#include <algorithm>

namespace win {

int ScrollToShowCaret(int scroll, int caretX, int textWidth, int visibleWidth) {
  if (visibleWidth <= 0) return 0;
  if (textWidth < visibleWidth) return 0;
  // With text 200 wide, a view of 90 and scroll 0, a caret at 100 gives 100 - 90 + 30 = 40.
  int jump = std::max(1, visibleWidth / 3);
  if (caretX < scroll) scroll = caretX - jump;
  // The caret is one pixel wide: it needs caretX < scroll + visibleWidth.
  if (caretX >= scroll + visibleWidth) scroll = caretX - visibleWidth + jump;
  // The extra pixel leaves room for the caret behind the last character.
  int furthest = std::max(0, textWidth + 1 - visibleWidth);
  return std::clamp(scroll, 0, furthest);
}

int TextOriginX(int scroll, int textWidth, int visibleWidth, bool centred) {
  if (centred && textWidth < visibleWidth) return (visibleWidth - textWidth) / 2;
  return -scroll;
}

}  // namespace win
