// Geometry of a scroll bar, apart from its window: where the arrows, the
// page areas and the thumb lie along the bar, which part a point hits, and
// which position a dragged thumb stands for. All lengths are pixels along
// the bar (x for a horizontal bar, y for a vertical one).
//
//   | < | page up |thumb| page down | > |
//    arrow          size             arrow
//
// Arrows are square (the bar's thickness) unless the bar is too short for
// two, when each takes half. The thumb is square too, and is left out when
// the track between the arrows cannot hold it or the range is empty.
#pragma once

namespace win {

enum class ScrollBarPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarMetrics {
  int length = 0;     // along the bar
  int thickness = 0;  // across the bar
};

struct ScrollThumb {
  int offset = 0;  // start of the thumb along the bar
  int size = 0;    // 0 when no thumb is shown
};

int ScrollArrowSize(const ScrollBarMetrics& bar);

// The thumb for position pos of the range min..max.
ScrollThumb ThumbAt(const ScrollBarMetrics& bar, int min, int max, int pos);

// The part at distance along from the bar's start.
ScrollBarPart HitTestScrollBar(const ScrollBarMetrics& bar, int min, int max, int pos, int along);

// The position whose thumb starts nearest to thumbOffset (clamped to the
// track), within min..max.
int PositionFromThumbOffset(const ScrollBarMetrics& bar, int min, int max, int thumbOffset);

// Where a thumb whose start is wanted at thumbOffset can stand.
int ClampThumbOffset(const ScrollBarMetrics& bar, int thumbOffset);

}  // namespace win
