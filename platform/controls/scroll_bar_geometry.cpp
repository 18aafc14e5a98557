/*
 * Places the arrows and the thumb from the bar's length and thickness. The track is what the
 * arrows leave, and the thumb travels over the track less its own size. ThumbAt and
 * PositionFromThumbOffset convert between position and offset in opposite directions, both
 * rounding to the nearest.
 */
#include "platform/controls/scroll_bar_geometry.h"

#include <algorithm>

namespace win {
namespace {

int TrackLength(const ScrollBarMetrics& bar) { return std::max(0, bar.length - 2 * ScrollArrowSize(bar)); }

int ThumbSize(const ScrollBarMetrics& bar, int min, int max) {
  if (max <= min || TrackLength(bar) < bar.thickness) return 0;
  return bar.thickness;
}

}  // namespace

int ScrollArrowSize(const ScrollBarMetrics& bar) { return std::max(0, std::min(bar.thickness, bar.length / 2)); }

ScrollThumb ThumbAt(const ScrollBarMetrics& bar, int min, int max, int pos) {
  int size = ThumbSize(bar, min, max);
  if (size == 0) return {};
  int travel = TrackLength(bar) - size;
  long long moved = std::clamp(pos, min, max) - static_cast<long long>(min);
  long long span = static_cast<long long>(max) - min;
  // Adding half the span rounds to the nearest pixel. With length 200, thickness 16 and range
  // 0..100, travel is 152 and position 50 gives 16 + 7650 / 100 = 92. The 64-bit product keeps
  // wide ranges from overflowing.
  int offset = ScrollArrowSize(bar) + static_cast<int>((moved * travel + span / 2) / span);
  return {offset, size};
}

ScrollBarPart HitTestScrollBar(const ScrollBarMetrics& bar, int min, int max, int pos, int along) {
  if (along < 0 || along >= bar.length) return ScrollBarPart::None;
  int arrow = ScrollArrowSize(bar);
  if (along < arrow) return ScrollBarPart::LineUp;
  if (along >= bar.length - arrow) return ScrollBarPart::LineDown;
  ScrollThumb thumb = ThumbAt(bar, min, max, pos);
  if (thumb.size == 0) return ScrollBarPart::None;
  if (along < thumb.offset) return ScrollBarPart::PageUp;
  if (along >= thumb.offset + thumb.size) return ScrollBarPart::PageDown;
  return ScrollBarPart::Thumb;
}

int ClampThumbOffset(const ScrollBarMetrics& bar, int thumbOffset) {
  int arrow = ScrollArrowSize(bar);
  // A track shorter than the thumb gives last equal to arrow, so the clamp bounds stay in order.
  int last = arrow + std::max(0, TrackLength(bar) - bar.thickness);
  return std::clamp(thumbOffset, arrow, last);
}

int PositionFromThumbOffset(const ScrollBarMetrics& bar, int min, int max, int thumbOffset) {
  int size = ThumbSize(bar, min, max);
  int travel = TrackLength(bar) - size;
  // Without a thumb or room to move it there is nothing to divide by.
  if (size == 0 || travel <= 0) return min;
  long long moved = ClampThumbOffset(bar, thumbOffset) - ScrollArrowSize(bar);
  long long span = static_cast<long long>(max) - min;
  return min + static_cast<int>((moved * span + travel / 2) / travel);
}

}  // namespace win
