/*
 * Draws rectangles, frames, single pixels and clipped fills on a small grey surface, then checks
 * the result by counting changed pixels or comparing a text picture. Grey is the background
 * because black, white and inverted pixels all differ from it. Rectangles leave out their right
 * and bottom edges, and the expected counts and pictures rest on that. Later tests narrow the
 * drawing area with clip regions and shrink the surface while its context is still in use.
 */
#include <gtest/gtest.h>

#include "gdi_test_support.h"

namespace win {
namespace {

constexpr std::uint32_t kGrey = 0x00808080;

class Rects : public SurfaceTest {
 protected:
  Rects() : SurfaceTest(12, 10, kGrey) {}
  // The pixels of the surface as rows of characters by a legend of colours.
  std::string Picture(const std::vector<std::pair<std::uint32_t, char>>& legend) const {
    // A colour missing from the legend shows as '?', so an unexpected pixel stands out in the
    // comparison. If two entries share a colour, the later letter wins.
    std::string s;
    for (int y = 0; y < surface_.height; ++y) {
      for (int x = 0; x < surface_.width; ++x) {
        char c = '?';
        for (const auto& [pixel, letter] : legend) {
          if (At(x, y) == pixel) c = letter;
        }
        s += c;
      }
      s += '\n';
    }
    return s;
  }
};

TEST_F(Rects, FillFrameAndInvertCoverTheirRectangleExactly) {
  struct Case {
    const char* name;
    RECT rect;
    int pixels;
  };
  // The second case keeps columns 0 to 3 and rows 8 to 9 of the 12 by 10 surface, so 4 * 2 = 8
  // pixels. Inverted corners are not swapped; they count as empty.
  const Case cases[] = {
      {"inside", {2, 1, 6, 4}, 12},
      {"partly outside the surface", {-3, 8, 4, 20}, 8},
      {"empty", {5, 5, 5, 9}, 0},
      {"inverted corners", {6, 4, 2, 1}, 0},
  };
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillSurfaceRect(surface_, SurfaceBounds(surface_), kGrey);
    FillRect(dc_, &c.rect, blue);
    EXPECT_EQ(CountNot(kGrey), c.pixels);
    // This is the first pixel of the rectangle that lies on the surface, since left or top may be
    // negative.
    const int x = std::max(0, c.rect.left);
    const int y = std::max(0, c.rect.top);
    if (c.pixels > 0) {
      EXPECT_EQ(At(x, y), 0x0000FFu);
    }
    InvertRect(dc_, &c.rect);
    // Inversion turns blue 0x0000FF into 0xFFFF00, which still differs from grey, so the count
    // holds. A pixel inverted outside the fill would raise it.
    EXPECT_EQ(CountNot(kGrey), c.pixels);
    if (c.pixels > 0) {
      EXPECT_EQ(At(x, y), 0xFFFF00u);
    }
  }
  DeleteObject(blue);
}

TEST_F(Rects, FillRectIgnoresTheMixModeAndHollowBrushesFillNothing) {
  SetROP2(dc_, R2_XORPEN);
  const RECT r{0, 0, 3, 3};
  FillRect(dc_, &r, GetStockObject(BLACK_BRUSH));
  // Under XOR a black brush would leave the grey as it was, so 0 shows that the mode was ignored.
  EXPECT_EQ(At(1, 1), 0u);
  FillRect(dc_, &r, GetStockObject(NULL_BRUSH));
  EXPECT_EQ(At(1, 1), 0u);
  FillRect(dc_, &r, GetStockObject(LTGRAY_BRUSH));
  EXPECT_EQ(At(1, 1), 0x00C0C0C0u);
}

TEST_F(Rects, FrameRectDrawsAOnePixelFrameInside) {
  // The frame spans columns 1 to 5 and rows 1 to 4.
  const RECT r{1, 1, 6, 5};
  FrameRect(dc_, &r, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(Picture({{kGrey, '.'}, {0, '#'}}),
            "............\n"
            ".#####......\n"
            ".#...#......\n"
            ".#...#......\n"
            ".#####......\n"
            "............\n"
            "............\n"
            "............\n"
            "............\n"
            "............\n");
}

TEST_F(Rects, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  Rectangle(dc_, 1, 1, 6, 5);
  // Without a pen the fill is one pixel smaller on the right and bottom.
  SelectObject(dc_, GetStockObject(NULL_PEN));
  // With a pen this would span columns 7 to 10 and rows 1 to 3; without one it fills columns 7 to
  // 9 and rows 1 to 2.
  Rectangle(dc_, 7, 1, 11, 4);
  // A hollow brush leaves the inside alone; NOT-XOR inverts the outline.
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  SetROP2(dc_, R2_NOTXORPEN);
  // The black pen under NOT-XOR turns 0x808080 into 0x7F7F7F, shown as 'x'. Corners come out
  // inverted too, so each outline pixel is drawn once.
  Rectangle(dc_, 0, 6, 4, 10);
  EXPECT_EQ(Picture({{kGrey, '.'}, {0, '#'}, {0xFFFFFF, 'w'}, {0x7F7F7F, 'x'}}),
            "............\n"
            ".#####.www..\n"
            ".#www#.www..\n"
            ".#www#......\n"
            ".#####......\n"
            "............\n"
            "xxxx........\n"
            "x..x........\n"
            "x..x........\n"
            "xxxx........\n");
}

TEST_F(Rects, SetPixelAndGetPixelObeyTheClip) {
  EXPECT_EQ(SetPixel(dc_, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(At(3, 4), 0x00010203u);
  EXPECT_EQ(GetPixel(dc_, 3, 4), RGB(1, 2, 3));
  // Column 12 is the first one past the right edge.
  EXPECT_EQ(GetPixel(dc_, 12, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc_, -1, 0, RGB(1, 2, 3)), CLR_INVALID);
  ExcludeClipRect(dc_, 0, 0, 6, 10);
  EXPECT_EQ(SetPixel(dc_, 3, 4, RGB(9, 9, 9)), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc_, 3, 4), CLR_INVALID);
  // The surface is read directly, because GetPixel no longer answers for a clipped point.
  EXPECT_EQ(At(3, 4), 0x00010203u);
}

TEST_F(Rects, ClipRegionsCombineWithTheVisibleRectangles) {
  // Visible: two overlapping rectangles given by the window layer.
  HDC dc = CreateSurfaceDC(&surface_, {2, 1}, {{2, 1, 8, 5}, {5, 3, 10, 8}});
  const RECT all{-10, -10, 30, 30};
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 7);
  HBRUSH white = GetStockObject(WHITE_BRUSH);
  FillRect(dc, &all, white);
  // The rectangles cover 24 and 25 pixels and share 3 * 2, so 43 are painted.
  EXPECT_EQ(CountNot(kGrey), 6 * 4 + 5 * 5 - 3 * 2);
  // A selected region is in the context's own coordinates.
  FillSurfaceRect(surface_, SurfaceBounds(surface_), kGrey);
  HRGN region = CreateRectRgn(0, 0, 2, 2);
  EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
  FillRect(dc, &all, white);
  // The region maps to surface columns 2 to 3 and rows 1 to 2, inside the first visible rectangle.
  EXPECT_EQ(CountNot(kGrey), 4);
  EXPECT_EQ(At(2, 1), 0x00FFFFFFu);
  EXPECT_EQ(At(3, 2), 0x00FFFFFFu);
  // The region object can be freed at once; a null region removes the clip.
  EXPECT_EQ(DeleteObject(region), TRUE);
  EXPECT_EQ(SelectClipRgn(dc, 0), COMPLEXREGION);
  IntersectClipRect(dc, 4, 0, 100, 100);
  FillSurfaceRect(surface_, SurfaceBounds(surface_), kGrey);
  FillRect(dc, &all, white);
  // Context column 4 is surface column 6. That leaves 2 * 4 of the first rectangle and 4 * 5 of
  // the second, less the 2 * 2 they share: 24.
  EXPECT_EQ(CountNot(kGrey), 2 * 4 + 4 * 5 - 2 * 2);
  EXPECT_EQ(PtVisible(dc, 4, 0), TRUE);
  // This point is surface pixel (5, 1), visible in the window but cut off by the clip rectangle.
  EXPECT_EQ(PtVisible(dc, 3, 0), FALSE);
  DeleteSurfaceDC(dc);
}

TEST_F(Rects, ASurfaceThatShrinksUnderALiveContextIsNotOverrun) {
  // The context was made for 12 by 10 pixels and still carries that visible rectangle, so drawing
  // has to respect the current size of the surface.
  ResizeSurface(surface_, 4, 3, kGrey);
  const RECT all{0, 0, 12, 10};
  FillRect(dc_, &all, GetStockObject(BLACK_BRUSH));
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 11, 9);
  EXPECT_EQ(SetPixel(dc_, 5, 5, 0), CLR_INVALID);
  EXPECT_EQ(surface_.pixels.size(), 12u);
  // The fill blackens all 4 * 3 pixels, and the line, also black, adds none.
  EXPECT_EQ(CountNot(kGrey), 12);
}

}  // namespace
}  // namespace win
