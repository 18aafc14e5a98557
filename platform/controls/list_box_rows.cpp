/*
 * Does the row arithmetic of a list on plain numbers, taking a row height below 1 as 1 so that no
 * division is by zero.
 */
#include "platform/controls/list_box_rows.h"

#include <algorithm>

namespace win {

int FullRowsInView(const ListBoxRows& rows) { return std::max(1, rows.height / std::max(1, rows.rowHeight)); }

int LastScrollTop(const ListBoxRows& rows) { return std::max(0, rows.count - FullRowsInView(rows)); }

int ClampTopIndex(const ListBoxRows& rows, int top) { return std::clamp(top, 0, std::max(0, rows.count - 1)); }

int ItemAtY(const ListBoxRows& rows, int top, int y) {
  if (y < 0 || y >= rows.height) return -1;
  int item = top + y / std::max(1, rows.rowHeight);
  return item < rows.count ? item : -1;
}

int TopToShowItem(const ListBoxRows& rows, int top, int item) {
  if (item < top) return std::max(0, item);
  int full = FullRowsInView(rows);
  // Makes the item the last full row: with 5 full rows and top 0, item 7 gives top 3.
  if (item >= top + full) return item - full + 1;
  return top;
}

}  // namespace win
