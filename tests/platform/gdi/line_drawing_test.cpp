/*
 * Draws lines with solid, dotted and null pens and compares the surface pixel by pixel. The ground
 * is grey, so black dashes, white gaps, red lines and untouched pixels can all be told apart, and
 * RowText turns a row into a string that shows the pattern directly. Lines start at the current
 * position, include their first point, leave out their last and move the position to it. The dash
 * pattern depends on that order of MoveTo and LineTo calls.
 */
#include <gtest/gtest.h>

#include "gdi_test_support.h"

namespace win {
namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kGrey = 0x00808080;

class Lines : public SurfaceTest {
 protected:
  Lines() : SurfaceTest(40, 12, kGrey) {}
  // The pixels of row y from x0 to x1 (exclusive) as a string: '#' black,
  // 'w' white, 'r' red, '.' grey.
  std::string RowText(int y, int x0, int x1) const {
    std::string s;
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t p = At(x, y);
      // A colour outside the four expected ones becomes '?', so a wrong mix shows up in the failed
      // string.
      s += p == kBlack ? '#' : p == kWhite ? 'w' : p == kRed ? 'r' : p == kGrey ? '.' : '?';
    }
    return s;
  }
};

TEST_F(Lines, SlantedLinesCoverOnePixelPerStepAndLeaveOutTheEnd) {
  // The pixels run from a up to but not including b. Where a slanted line falls halfway between
  // two rows it stays on the side it came from: from (1, 1) to (5, 3), y is 1.5 at x = 2 and row 1
  // is used, while in the other direction row 2 is used there.
  struct Case {
    POINT a, b;
    std::vector<POINT> pixels;
  };
  const Case cases[] = {
      {{1, 1}, {5, 3}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {{5, 3}, {1, 1}, {{5, 3}, {4, 3}, {3, 2}, {2, 2}}},
      {{2, 1}, {5, 4}, {{2, 1}, {3, 2}, {4, 3}}},
      {{3, 6}, {3, 2}, {{3, 6}, {3, 5}, {3, 4}, {3, 3}}},
      {{4, 4}, {4, 4}, {}},
  };
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  for (const Case& c : cases) {
    FillSurfaceRect(surface_, SurfaceBounds(surface_), kGrey);
    MoveTo(dc_, c.a.x, c.a.y);
    LineTo(dc_, c.b.x, c.b.y);
    for (const POINT& p : c.pixels) EXPECT_EQ(At(p.x, p.y), kBlack) << p.x << "," << p.y;
    // The count catches stray pixels beside the listed ones, and it is the whole check for the
    // line of no length.
    EXPECT_EQ(CountNot(kGrey), static_cast<int>(c.pixels.size())) << c.a.x << "," << c.a.y;
    POINT now;
    GetCurrentPositionEx(dc_, &now);
    EXPECT_EQ(now.x, c.b.x);
    EXPECT_EQ(now.y, c.b.y);
  }
}

TEST_F(Lines, DottedPenGapsTakeTheBackgroundWhenOpaqueAndNothingWhenTransparent) {
  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(dc_, dotted);
  // Opaque with the default white background.
  EXPECT_EQ(GetBkMode(dc_), OPAQUE);
  EXPECT_EQ(GetBkColor(dc_), RGB(255, 255, 255));
  MoveTo(dc_, 0, 1);
  LineTo(dc_, 14, 1);
  // Three pixels of dash alternate with three of gap; 14 steps are 3 + 3 + 3 + 3 + 2, and x = 14
  // is the end point left out.
  EXPECT_EQ(RowText(1, 0, 15), "###www###www##.");
  SetBkMode(dc_, TRANSPARENT);
  MoveTo(dc_, 0, 3);
  LineTo(dc_, 14, 3);
  EXPECT_EQ(RowText(3, 0, 15), "###...###...##.");
  // The pattern runs on across connected lines and restarts at MoveTo.
  SetBkMode(dc_, OPAQUE);
  MoveTo(dc_, 0, 5);
  LineTo(dc_, 4, 5);
  LineTo(dc_, 10, 5);
  // The second line begins at x = 4 with step 4 of the pattern: the gap begun at x = 3 goes on to
  // x = 5, and the next dash covers 6 to 8.
  EXPECT_EQ(RowText(5, 0, 11), "###www###w.");
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  EXPECT_EQ(DeleteObject(dotted), TRUE);
}

// The blinking outline: red drawn solid, then the dotted black pen with
// destination AND pen or destination AND NOT pen over opaque white gaps.
TEST_F(Lines, DottedPenThroughMaskModesGivesSwappingRedAndBlackDashes) {
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  for (int mode : {R2_MASKPEN, R2_MASKNOTPEN}) {
    SelectObject(dc_, red);
    // The mode is set back for the red line because the second pass would otherwise mask it into
    // the dashes left by the first.
    SetROP2(dc_, R2_COPYPEN);
    MoveTo(dc_, 0, 2);
    LineTo(dc_, 12, 2);
    SelectObject(dc_, dotted);
    SetROP2(dc_, mode);
    MoveTo(dc_, 0, 2);
    LineTo(dc_, 12, 2);
    // Black pen bits are all 0 and white gap bits all 1. AND gives black on dashes and keeps red
    // in gaps; AND NOT inverts the pen first, so the two change places.
    EXPECT_EQ(RowText(2, 0, 12), mode == R2_MASKPEN ? "###rrr###rrr" : "rrr###rrr###");
  }
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  DeleteObject(red);
  DeleteObject(dotted);
}

TEST_F(Lines, NullPenDrawsNothingButMoves) {
  SelectObject(dc_, GetStockObject(NULL_PEN));
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 20, 9);
  EXPECT_EQ(CountNot(kGrey), 0);
  POINT now;
  GetCurrentPositionEx(dc_, &now);
  EXPECT_EQ(now.x, 20);
  // MoveTo returns the previous position with x in the low word and y in the high word, here the
  // end of the undrawn line.
  EXPECT_EQ(MoveTo(dc_, 3, 4), MAKELONG(20, 9));
}

TEST_F(Lines, LinesAreClippedToTheClipRectangle) {
  IntersectClipRect(dc_, 5, 0, 10, 12);
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  MoveTo(dc_, 0, 4);
  LineTo(dc_, 30, 4);  // straight
  MoveTo(dc_, 0, 0);
  LineTo(dc_, 12, 12);  // diagonal
  EXPECT_EQ(RowText(4, 0, 15), ".....#####.....");
  for (int i = 0; i < 12; ++i) {
    const bool inside = i >= 5 && i < 10;
    if (i != 4) {
      EXPECT_EQ(At(i, i), inside ? kBlack : kGrey) << i;
    }
  }
  // Each line keeps the five pixels with x from 5 to 9. They would cross at (4, 4), which is
  // clipped, so no pixel is shared.
  EXPECT_EQ(CountNot(kGrey), 5 + 5);
}

TEST_F(Lines, LinesFollowTheContextOrigin) {
  HDC shifted = CreateSurfaceDC(&surface_, {10, 3}, {{10, 3, 20, 8}});
  SelectObject(shifted, GetStockObject(BLACK_PEN));
  MoveTo(shifted, -5, 1);
  LineTo(shifted, 20, 1);
  // The origin (10, 3) moves the line to row 4 from x = 5 to 30, and the clip, given in surface
  // coordinates, keeps 10 to 19.
  EXPECT_EQ(RowText(4, 8, 22), "..##########..");
  EXPECT_EQ(CountNot(kGrey), 10);
  DeleteSurfaceDC(shifted);
}

TEST_F(Lines, PolylineStartsItsPatternAfreshAndNeedsTwoPoints) {
  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(dc_, dotted);
  SetBkMode(dc_, TRANSPARENT);
  const POINT corner[3] = {{0, 1}, {5, 1}, {5, 6}};
  EXPECT_EQ(Polyline(dc_, corner, 1), FALSE);
  EXPECT_EQ(Polyline(dc_, corner, 3), TRUE);
  EXPECT_EQ(RowText(1, 0, 7), "###....");
  // Steps 5.. continue down the second segment: step 5 gap, 6-8 dash, 9 gap.
  std::string column;
  // The corner (5, 1) is the first pixel of the second segment, and (5, 6) is the end point left
  // out.
  for (int y = 1; y <= 6; ++y) column += At(5, y) == kBlack ? '#' : '.';
  EXPECT_EQ(column, ".###..");
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  DeleteObject(dotted);
}

}  // namespace
}  // namespace win
