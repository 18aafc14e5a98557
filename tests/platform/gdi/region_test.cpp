/*
 * Regions, which are sets of rectangles, are checked first as plain values and then through GDI
 * handles. Both parts use small squares whose areas can be worked out by hand, so a lost or doubly
 * counted overlap changes the number. The value tests also check that the stored rectangles do not
 * overlap and that edge points fall on the right side.
 */
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include "gdi_test_support.h"

namespace win {
namespace {

// Whether no two rectangles of the region overlap.
bool Disjoint(const Region& r) {
  const auto& rects = r.Rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // Starting at i + 1 compares each pair once and no rectangle with itself. Rectangles that
    // merely touch have an empty intersection and pass.
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      if (!RectEmpty(RectIntersection(rects[i], rects[j]))) return false;
    }
  }
  return true;
}

TEST(Region, OperationsKeepDisjointRectanglesWithTheRightArea) {
  const RECT a{0, 0, 10, 10};
  // The areas are 100 and 70 with a shared 5 x 5 corner, hence 145 for the union and 75 for the
  // difference.
  const RECT b{5, 5, 15, 12};
  struct Case {
    const char* name;
    Region (*make)(const RECT&, const RECT&);
    long long area;
    // The points sit where mistakes show: (12, 2) is inside the union's bounding box but in
    // neither rectangle, and (15, 5) is on the exclusive right edge.
    POINT in, out;
  };
  // clang-format off
  const Case cases[] = {
      {"union", [](const RECT& x, const RECT& y) { Region r(x); r.Unite(y); return r; }, 100 + 70 - 25, {14, 11}, {12, 2}},
      {"intersection", [](const RECT& x, const RECT& y) { Region r(x); r.Intersect(y); return r; }, 25, {5, 5}, {4, 5}},
      {"difference", [](const RECT& x, const RECT& y) { Region r(x); r.Subtract(y); return r; }, 75, {9, 4}, {9, 5}},
      {"from overlapping list", [](const RECT& x, const RECT& y) { return Region::FromRects({x, y, x}); }, 145,
       {0, 0}, {15, 5}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Region r = c.make(a, b);
    EXPECT_TRUE(Disjoint(r));
    EXPECT_EQ(r.Area(), c.area);
    EXPECT_TRUE(r.Contains(c.in));
    EXPECT_FALSE(r.Contains(c.out));
  }
}

TEST(Region, SubtractingACentreLeavesARing) {
  Region ring(RECT{0, 0, 10, 10});
  ring.Subtract(RECT{2, 3, 7, 8});
  EXPECT_EQ(ring.Area(), 100 - 25);
  // The frame around the hole is cut into four pieces, one for each side.
  EXPECT_EQ(ring.Rects().size(), 4u);
  EXPECT_FALSE(ring.Contains({4, 5}));
  ring.Offset(5, -1);
  EXPECT_TRUE(ring.Contains({5, -1}));
  EXPECT_EQ(ring.Bounds().right, 15);
  EXPECT_EQ(RegionKind(ring), COMPLEXREGION);
  EXPECT_EQ(RegionKind(Region()), NULLREGION);
  EXPECT_EQ(RegionKind(Region(RECT{0, 0, 1, 1})), SIMPLEREGION);
}

// clang-format off
TEST(Region, RegionHandlesCombine) {
  ScopedGdiTable table;
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode;
    int kind;
    long long area;
  };
  // Both squares have area 16 and share 4, so OR is 28, XOR 24 and DIFF 12. COPY takes the first
  // region alone and comes last because the checks below go on with its 4 x 4 square.
  for (const Case& c : {Case{RGN_AND, SIMPLEREGION, 4}, Case{RGN_OR, COMPLEXREGION, 28}, Case{RGN_XOR, COMPLEXREGION, 24},
                        Case{RGN_DIFF, COMPLEXREGION, 12}, Case{RGN_COPY, SIMPLEREGION, 16}}) {
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
    EXPECT_EQ(RegionOf(out)->Area(), c.area) << c.mode;
  }
  // A missing second region is an error and must leave the square in place: the next lines move it
  // to 1..5 on both axes.
  EXPECT_EQ(CombineRgn(out, a, 0, RGN_AND), ERROR);
  // clang-format on
  EXPECT_EQ(OffsetRgn(out, 1, 1), SIMPLEREGION);
  EXPECT_EQ(PtInRegion(out, 4, 4), TRUE);
  EXPECT_EQ(PtInRegion(out, 0, 0), FALSE);
  RECT box;
  EXPECT_EQ(GetRgnBox(out, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.bottom, 5);
  // Corners given in reverse are put in order here, giving a 4 x 4 square and not an empty region.
  EXPECT_EQ(SetRectRgn(out, 5, 5, 1, 1), TRUE);
  EXPECT_EQ(RegionOf(out)->Area(), 16);
  for (HRGN h : {a, b, out}) EXPECT_EQ(DeleteObject(h), TRUE);
  EXPECT_EQ(RegionOf(a), nullptr);
}

}  // namespace
}  // namespace win
