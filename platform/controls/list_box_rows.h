// Rows of a list box, apart from its window: which item a point is on,
// how many rows fit, and how far the list can scroll. The top index may
// be set anywhere up to the last item (LB_SETTOPINDEX), so that the newest
// lines of a log can be brought to the top; scrolling by the user stops
// when the last item is in view.
#pragma once

namespace win {

struct ListBoxRows {
  int count = 0;      // items
  int rowHeight = 1;  // pixels per item
  int height = 0;     // height of the item area
};

// Rows entirely in view (at least 1).
int FullRowsInView(const ListBoxRows& rows);

// The largest top index the user can scroll to.
int LastScrollTop(const ListBoxRows& rows);

// The top index a program may set: 0 .. count − 1.
int ClampTopIndex(const ListBoxRows& rows, int top);

// The item at y of the item area with top as first row, or -1.
int ItemAtY(const ListBoxRows& rows, int top, int y);

// The top index that brings item into view, changing top as little as
// possible.
int TopToShowItem(const ListBoxRows& rows, int top, int item);

}  // namespace win
