/*
 * Checks the scroll bar arithmetic without a window: where the thumb lies for a position, which
 * part a point hits, and which position a dragged thumb stands for. Distances run along the bar
 * from its start, so both orientations can use them.
 */
#include "platform/controls/scroll_bar_geometry.h"

#include <gtest/gtest.h>

namespace win {
namespace {

constexpr ScrollBarMetrics kBar{200, 17};  // arrows 17, track 166, thumb travel 149

TEST(ScrollBarGeometry, ThumbTravelsBetweenTheArrows) {
  struct Case {
    int min, max, pos;
    int offset, size;
  } cases[] = {
      {0, 100, 0, 17, 17},    {0, 100, 100, 166, 17}, {0, 100, 50, 92, 17}, {0, 100, -5, 17, 17},
      {0, 100, 500, 166, 17}, {10, 20, 15, 92, 17},   {0, 0, 0, 0, 0},      {5, 3, 4, 0, 0},
  };
  for (const Case& c : cases) {
    // Offset is the arrow plus a rounded share of the travel: position 50 of 100 gives 17 + 74.5,
    // so 92. Positions outside the range are clamped, and an empty or reversed range has no thumb.
    ScrollThumb thumb = ThumbAt(kBar, c.min, c.max, c.pos);
    EXPECT_EQ(thumb.offset, c.offset) << c.min << ".." << c.max << " @" << c.pos;
    EXPECT_EQ(thumb.size, c.size) << c.min << ".." << c.max << " @" << c.pos;
  }
}

TEST(ScrollBarGeometry, HitTestFindsEachPart) {
  struct Case {
    int along;
    ScrollBarPart part;
  } cases[] = {
      {-1, ScrollBarPart::None},      {0, ScrollBarPart::LineUp},     {16, ScrollBarPart::LineUp},
      {17, ScrollBarPart::PageUp},    {91, ScrollBarPart::PageUp},    {92, ScrollBarPart::Thumb},
      {108, ScrollBarPart::Thumb},    {109, ScrollBarPart::PageDown}, {182, ScrollBarPart::PageDown},
      {183, ScrollBarPart::LineDown}, {199, ScrollBarPart::LineDown}, {200, ScrollBarPart::None},
  };
  // At position 50 the thumb covers 92 to 108, and the end arrow starts at 200 - 17 = 183.
  for (const Case& c : cases) EXPECT_EQ(HitTestScrollBar(kBar, 0, 100, 50, c.along), c.part) << c.along;
}

TEST(ScrollBarGeometry, ShortBarsShareTheLengthBetweenArrowsAndDropTheThumb) {
  ScrollBarMetrics tiny{20, 17};
  EXPECT_EQ(ScrollArrowSize(tiny), 10);
  EXPECT_EQ(ThumbAt(tiny, 0, 10, 5).size, 0);
  EXPECT_EQ(HitTestScrollBar(tiny, 0, 10, 5, 9), ScrollBarPart::LineUp);
  EXPECT_EQ(HitTestScrollBar(tiny, 0, 10, 5, 10), ScrollBarPart::LineDown);
  ScrollBarMetrics noThumb{40, 17};  // track of 6 cannot hold a 17-pixel thumb
  EXPECT_EQ(HitTestScrollBar(noThumb, 0, 10, 5, 20), ScrollBarPart::None);
}

TEST(ScrollBarGeometry, ThumbOffsetsMapBackToTheirPositions) {
  // Stops at 149, the thumb travel in pixels; with a larger range several positions would share an
  // offset.
  for (int max : {1, 7, 100, 149}) {
    for (int pos = 0; pos <= max; ++pos) {
      EXPECT_EQ(PositionFromThumbOffset(kBar, 0, max, ThumbAt(kBar, 0, max, pos).offset), pos) << max;
    }
  }
  EXPECT_EQ(PositionFromThumbOffset(kBar, 0, 300, 0), 0);
  EXPECT_EQ(PositionFromThumbOffset(kBar, 0, 300, 999), 300);
  // 75 of 149 pixels is about half of the 100 steps, counted from -50.
  EXPECT_EQ(PositionFromThumbOffset(kBar, -50, 50, 92), 0);
}

}  // namespace
}  // namespace win
