/*
 * The pixel store beneath the drawing code is tested without any context: colour conversion,
 * copying, resizing, filling and the rectangle helpers. Most checks start from a surface whose
 * pixels spell out their own position, so a wrong value tells where it came from.
 */
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

namespace win {
namespace {

// A pixel holds 100 * y + x, so 103 is column 3 of row 1. Values stay distinct while the width is
// at most 100.
Surface Numbered(int w, int h) {
  Surface s = MakeSurface(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s.At(x, y) = static_cast<std::uint32_t>(100 * y + x);
  }
  return s;
}

TEST(Surface, ColoursConvertBetweenColorRefAndPixels) {
  EXPECT_EQ(PixelFromColorRef(RGB(0x12, 0x34, 0x56)), 0x00123456u);
  EXPECT_EQ(ColorRefFromPixel(0x00123456), RGB(0x12, 0x34, 0x56));
  // The top byte of a COLORREF is a flag, not colour, and is dropped.
  EXPECT_EQ(PixelFromColorRef(0x02FFFFFF), 0x00FFFFFFu);
  EXPECT_EQ(MakeSurface(-3, 2).pixels.size(), 0u);
}

TEST(Surface, CopiesAreClippedOnBothSidesAndSafeWhenOverlapping) {
  struct Case {
    const char* name;
    POINT to;
    RECT from;
  };
  const Case cases[] = {
      {"down-right overlap", {3, 2}, {1, 1, 7, 6}},         {"up-left overlap", {0, 0}, {2, 3, 9, 8}},
      {"sideways in the same rows", {2, 4}, {0, 4, 6, 7}},  {"source partly outside", {4, 4}, {-2, -1, 3, 3}},
      {"destination partly outside", {7, 6}, {0, 0, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s = Numbered(10, 8);
    // Source and destination are one surface, so the expected values must come from a copy taken
    // before the transfer.
    const Surface before = s;
    CopySurfaceRect(s, c.to, s, c.from);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) {
        // Steps back from a destination pixel to its source. In the fourth case (4, 4) leads to
        // (-2, -1), which cannot be read, so that pixel keeps its old value, while (6, 5) receives
        // (0, 0).
        const int sx = x - c.to.x + c.from.left;
        const int sy = y - c.to.y + c.from.top;
        const RECT readable = RectIntersection(c.from, {0, 0, 10, 8});
        const bool copied = RectContains(readable, {sx, sy});
        ASSERT_EQ(s.At(x, y), copied ? before.At(sx, sy) : before.At(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(Surface, ResizeKeepsTheTopLeftAndFillsTheRest) {
  Surface s = Numbered(4, 3);
  // Growing to six columns fills columns 4 and 5 with 7; shrinking to two rows drops the last one.
  ResizeSurface(s, 6, 2, 7);
  EXPECT_EQ(s.width, 6);
  EXPECT_EQ(s.height, 2);
  EXPECT_EQ(s.At(3, 1), 103u);
  EXPECT_EQ(s.At(4, 0), 7u);
  // Only columns 0 and 1 of row 1 lie on the surface, so column 2 keeps 102.
  FillSurfaceRect(s, {-5, 1, 2, 9}, 9);
  EXPECT_EQ(s.At(0, 1), 9u);
  EXPECT_EQ(s.At(1, 1), 9u);
  EXPECT_EQ(s.At(2, 1), 102u);
  EXPECT_EQ(s.At(0, 0), 0u);
}

TEST(Surface, RectangleHelpers) {
  EXPECT_TRUE(RectEmpty({3, 3, 3, 9}));
  EXPECT_FALSE(RectEmpty({3, 3, 4, 4}));
  const RECT cut = RectIntersection({0, 0, 10, 10}, {5, -5, 20, 3});
  EXPECT_EQ(cut.left, 5);
  EXPECT_EQ(cut.top, 0);
  EXPECT_EQ(cut.right, 10);
  EXPECT_EQ(cut.bottom, 3);
  // Rectangles that share only the edge x = 2 have no pixel in common.
  EXPECT_TRUE(RectEmpty(RectIntersection({0, 0, 2, 2}, {2, 0, 4, 2})));
  const RECT n = RectNormalized(5, 1, 2, 4);
  EXPECT_EQ(n.left, 2);
  EXPECT_EQ(n.right, 5);
  EXPECT_TRUE(RectContains({0, 0, 2, 2}, {1, 1}));
  EXPECT_FALSE(RectContains({0, 0, 2, 2}, {2, 1}));
}

}  // namespace
}  // namespace win
