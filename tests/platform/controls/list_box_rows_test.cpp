/*
 * Checks the row arithmetic of a list box on plain numbers, without a window: item count, row
 * height and view height.
 */
#include "platform/controls/list_box_rows.h"

#include <gtest/gtest.h>

namespace win {
namespace {

constexpr ListBoxRows kRows{10, 16, 130};  // 8 whole rows of 16 pixels, the ninth cut

TEST(ListBoxRows, RowsInViewAndScrollLimits) {
  EXPECT_EQ(FullRowsInView(kRows), 8);
  // 10 items less 8 whole rows. ClampTopIndex below allows more, up to the last item, 9.
  EXPECT_EQ(LastScrollTop(kRows), 2);
  EXPECT_EQ(LastScrollTop({4, 16, 130}), 0);
  EXPECT_EQ(FullRowsInView({4, 16, 5}), 1);
  struct Case {
    int top, clamped;
  } cases[] = {{-3, 0}, {0, 0}, {5, 5}, {9, 9}, {10, 9}};  // a program may set any item as the top
  for (const Case& c : cases) EXPECT_EQ(ClampTopIndex(kRows, c.top), c.clamped) << c.top;
  EXPECT_EQ(ClampTopIndex({0, 16, 130}, 3), 0);
}

TEST(ListBoxRows, ItemUnderAPointAndTopThatShowsAnItem) {
  struct Hit {
    int top, y, item;
  } hits[] = {{0, 0, 0},   {0, 15, 0},   {0, 16, 1}, {2, 0, 2},  {2, 129, -1},
              {0, -1, -1}, {0, 130, -1}, {5, 70, 9}, {5, 80, -1}};
  // With top 2, y 129 falls in the cut ninth row, which would be item 10 and does not exist.
  for (const Hit& h : hits) EXPECT_EQ(ItemAtY(kRows, h.top, h.y), h.item) << h.top << " " << h.y;
  struct Show {
    int top, item, newTop;
  } shows[] = {{0, 3, 0}, {0, 7, 0}, {0, 8, 1}, {0, 9, 2}, {5, 2, 2}, {5, 9, 5}};
  // Scrolls as little as possible: item 8 is only partly visible from top 0, so the top becomes 1.
  for (const Show& s : shows) EXPECT_EQ(TopToShowItem(kRows, s.top, s.item), s.newTop) << s.top << " " << s.item;
}

}  // namespace
}  // namespace win
