/*
 * Exercises the table that hands out GDI handles: stock objects, creation and deletion, selection
 * into contexts, and the defaults of a new context. Each test opens its own scoped table, so its
 * handles and counts start from a known state. The recurring rule is that an object selected into
 * a context cannot be deleted until another takes its place or the context goes away. That is why
 * the tests put earlier objects back before they expect a deletion to succeed.
 */
#include "platform/gdi/gdi_object_table.h"

#include <gtest/gtest.h>

#include <set>

#include "gdi_test_support.h"

namespace win {
namespace {

TEST(GdiObjects, StockObjectsExistOnceAndSurviveDeletion) {
  ScopedGdiTable scope;
  struct Case {
    int index;
    DWORD kind;
  };
  const Case cases[] = {{WHITE_BRUSH, OBJ_BRUSH},  {LTGRAY_BRUSH, OBJ_BRUSH}, {GRAY_BRUSH, OBJ_BRUSH},
                        {DKGRAY_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH},  {NULL_BRUSH, OBJ_BRUSH},
                        {WHITE_PEN, OBJ_PEN},      {BLACK_PEN, OBJ_PEN},      {NULL_PEN, OBJ_PEN},
                        {SYSTEM_FONT, OBJ_FONT},   {ANSI_VAR_FONT, OBJ_FONT}};
  for (const Case& c : cases) {
    const HGDIOBJ h = GetStockObject(c.index);
    ASSERT_NE(h, 0) << c.index;
    EXPECT_EQ(GetObjectType(h), c.kind) << c.index;
    // Deleting a stock object reports success yet has no effect: the next lines get the same
    // handle back with its kind unchanged.
    EXPECT_EQ(DeleteObject(h), TRUE) << c.index;
    EXPECT_EQ(GetStockObject(c.index), h) << c.index;
    EXPECT_EQ(GetObjectType(h), c.kind) << c.index;
  }
  LOGBRUSH brush;
  EXPECT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof(brush), &brush), static_cast<int>(sizeof(LOGBRUSH)));
  EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
  // The stock numbering has a gap at 9, between NULL_PEN and the fonts, so an index inside the
  // range can still be invalid.
  EXPECT_EQ(GetStockObject(9), 0);
  EXPECT_EQ(GetStockObject(-1), 0);
}

TEST(GdiObjects, HandlesAreUniqueWhileAliveAndTablesAreIndependent) {
  ScopedGdiTable scope;
  // A fresh table already holds the stock objects, so later counts are measured from this number.
  const std::size_t stock = scope.table().Count();
  std::set<HGDIOBJ> seen;
  std::vector<HGDIOBJ> made;
  for (int i = 0; i < 300; ++i) {
    // The shade wraps after 255, so object 256 is a black brush just like object 0. Equal contents
    // must still get separate handles.
    const auto shade = static_cast<BYTE>(i % 256);
    const HGDIOBJ h = i % 2 ? CreatePen(PS_SOLID, 1, RGB(shade, 0, 0)) : CreateSolidBrush(RGB(0, shade, 0));
    ASSERT_NE(h, 0);
    EXPECT_TRUE(seen.insert(h).second) << h;
    made.push_back(h);
  }
  EXPECT_EQ(scope.table().Count(), stock + 300);
  {
    // The inner scope becomes the current table, so handles from the outer one mean nothing until
    // it ends. The outer objects are found again afterwards.
    ScopedGdiTable inner;
    EXPECT_EQ(GetObjectType(made.front()), 0u);
    EXPECT_EQ(inner.table().Count(), stock);
  }
  // Index 0 is even, so the first object made was a brush.
  EXPECT_EQ(GetObjectType(made.front()), OBJ_BRUSH);
  for (HGDIOBJ h : made) EXPECT_EQ(DeleteObject(h), TRUE);
  EXPECT_EQ(scope.table().Count(), stock);
  EXPECT_EQ(DeleteObject(made.front()), FALSE);
}

TEST(GdiObjects, SelectReturnsThePreviousObjectOfEachKind) {
  ScopedGdiTable scope;
  HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  HFONT font = CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "IPAGothic");
  // A new context starts with the stock black pen, white brush and system font, and these come
  // back as the previous objects.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  // Objects in use are not freed.
  for (HGDIOBJ h : {pen, brush, font}) EXPECT_EQ(DeleteObject(h), FALSE);
  LOGPEN log;
  GetObject(pen, sizeof(log), &log);
  EXPECT_EQ(log.lopnStyle, PS_DOT);
  EXPECT_EQ(log.lopnColor, RGB(1, 2, 3));
  LOGFONT lf;
  EXPECT_EQ(GetObject(font, sizeof(lf), &lf), 50);
  EXPECT_EQ(lf.lfHeight, 20);
  EXPECT_STREQ(lf.lfFaceName, "IPAGothic");
  // Selecting the stock objects again returns the created ones and releases them, so the same
  // deletions that failed above now succeed.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
  for (HGDIOBJ h : {pen, brush, font}) EXPECT_EQ(DeleteObject(h), TRUE);
  EXPECT_EQ(SelectObject(dc, 0x7777), 0);
  EXPECT_EQ(DeleteObject(dc), FALSE) << "contexts are freed with DeleteDC";
  EXPECT_EQ(DeleteDC(dc), TRUE);
  EXPECT_EQ(DeleteDC(dc), FALSE);
}

TEST(GdiObjects, ABitmapLivesInOneMemoryContextAtATime) {
  ScopedGdiTable scope;
  HDC first = CreateCompatibleDC(0);
  HDC second = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(first, 7, 5);
  BITMAP bm;
  ASSERT_EQ(GetObject(bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 7);
  EXPECT_EQ(bm.bmHeight, 5);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  // A memory context starts with a bitmap of its own; it is kept here to push the other bitmap out
  // of the second context later.
  const HGDIOBJ initial = SelectObject(first, bitmap);
  EXPECT_EQ(GetObjectType(initial), OBJ_BITMAP);
  // The bitmap is still held by the first context, so the second is refused with 0.
  EXPECT_EQ(SelectObject(second, bitmap), 0);
  EXPECT_EQ(DeleteObject(bitmap), FALSE);
  // The width reported by a memory context follows the bitmap selected into it.
  EXPECT_EQ(GetDeviceCaps(first, HORZRES), 7);
  // Deleting the context lets the bitmap go.
  DeleteDC(first);
  EXPECT_NE(SelectObject(second, bitmap), 0);
  // With the replacement in place the bitmap is no longer in use and can be deleted.
  SelectObject(second, initial);
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
  DeleteDC(second);
  // Surface contexts take no bitmaps.
  Surface s = MakeSurface(2, 2);
  HDC window = CreateSurfaceDC(&s, {0, 0}, {SurfaceBounds(s)});
  HBITMAP other = CreateCompatibleBitmap(window, 2, 2);
  EXPECT_EQ(SelectObject(window, other), 0);
  DeleteObject(other);
  DeleteSurfaceDC(window);
}

TEST(GdiObjects, BadSizesAndStylesGiveNoObject) {
  ScopedGdiTable scope;
  EXPECT_EQ(CreateCompatibleBitmap(0, -1, 4), 0);
  EXPECT_EQ(CreateCompatibleBitmap(0, 40000, 4), 0);
  // Each side is below the 40000 refused above, but together they ask for 400 million pixels, so
  // the area is limited as well as the sides.
  EXPECT_EQ(CreateCompatibleBitmap(0, 20000, 20000), 0);
  BITMAP bm;
  // A zero size is not an error: the width is raised to 1, whereas a negative one gives no object.
  HBITMAP tiny = CreateCompatibleBitmap(0, 0, 5);
  GetObject(tiny, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(CreatePen(99, 1, 0), 0);
  LOGBRUSH hatched{2, 0, 0};
  EXPECT_EQ(CreateBrushIndirect(&hatched), 0);
  EXPECT_EQ(CreateBitmap(2, 2, 1, 8, nullptr), 0);
}

TEST(GdiObjects, DeviceAttributesStartAtTheUsualDefaults) {
  ScopedGdiTable scope;
  HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetTextAlign(dc), TA_LEFT | TA_TOP);
  // The setters return the value they replace, so these lines confirm the defaults a second time.
  EXPECT_EQ(SetTextColor(dc, RGB(9, 8, 7)), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(dc, RGB(1, 1, 1)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // 0 marks a refused mode, for the background mode here and the map mode below.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetMapMode(dc, 2), 0);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  // Black is 0 and a valid colour, so a bad context is reported as CLR_INVALID instead.
  EXPECT_EQ(GetTextColor(0x7777), CLR_INVALID);
  DeleteDC(dc);
}

}  // namespace
}  // namespace win
