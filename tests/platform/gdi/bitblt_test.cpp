/*
 * Checks the raster operations and the blits against results worked out pixel by pixel. Mixed
 * gives each position a value made from its coordinates and a seed, so a pixel taken from the
 * wrong place or surface shows up as a mismatch. The fixture paints an 8 x 6 bitmap in a memory
 * context as the source and the 20 x 14 test surface as the destination, with different seeds.
 * Tests that need the old destination copy the surface first; the copy gives both the destination
 * operand and the pixels that must stay.
 */
#include <gtest/gtest.h>

#include "gdi_test_support.h"
#include "platform/gdi/raster_op.h"

namespace win {
namespace {

// Depends on nothing but its arguments, so a test can ask again for the value a pixel was painted
// with instead of keeping a copy.
std::uint32_t Mixed(int x, int y, std::uint32_t seed) {
  return ((static_cast<std::uint32_t>(x) * 0x2F1B3u + static_cast<std::uint32_t>(y) * 0x51C07u) ^ seed) & kPixelMask;
}

void Paint(Surface& s, std::uint32_t seed) {
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) s.At(x, y) = Mixed(x, y, seed);
  }
}

TEST(RasterOps, FastRowsAgreeWithTheTruthTableForAll256Codes) {
  // An odd count, so a row routine that works on two, four or eight pixels at a time has one left
  // over.
  constexpr int n = 9;
  std::uint32_t source[n];
  std::uint32_t dest[n];
  for (int i = 0; i < n; ++i) {
    source[i] = Mixed(i, 1, 0x00A5A5A5);
    dest[i] = Mixed(i, 2, 0x003C3C3C);
  }
  const std::uint32_t pattern = 0x0012F0C3;
  for (int code = 0; code < 256; ++code) {
    std::uint32_t row[n];
    // RasterRow writes its result over the destination operand, so each code needs a fresh copy.
    std::copy(dest, dest + n, row);
    RasterRow(static_cast<BYTE>(code), row, source, n, pattern);
    for (int i = 0; i < n; ++i) {
      // Bitwise by the definition: bit i of code for each (P, S, D) triple.
      std::uint32_t want = 0;
      for (int bit = 0; bit < 24; ++bit) {
        const int p = (pattern >> bit) & 1, s = (source[i] >> bit) & 1, d = (dest[i] >> bit) & 1;
        // The three operand bits form an index into the code. 0xCC is binary 11001100: bits 2, 3,
        // 6 and 7 are set, exactly those with s = 1, so the result is the source.
        want |= static_cast<std::uint32_t>((code >> (p * 4 + s * 2 + d)) & 1) << bit;
      }
      ASSERT_EQ(row[i], want) << "code " << code << " pixel " << i;
    }
  }
  EXPECT_EQ(RopCode(SRCCOPY), 0xCC);
  // The source matters when two code bits whose index differs only in s are unequal. 0x66
  // (SRCINVERT) has bit 0 clear and bit 2 set; in 0xF0 (PATCOPY) and 0x55 (DSTINVERT) all such
  // pairs are equal.
  EXPECT_TRUE(RopUsesSource(RopCode(SRCINVERT)));
  EXPECT_FALSE(RopUsesSource(RopCode(PATCOPY)));
  EXPECT_FALSE(RopUsesSource(RopCode(DSTINVERT)));
}

class Blits : public SurfaceTest {
 protected:
  Blits() : SurfaceTest(20, 14, 0) {
    memory_ = CreateCompatibleDC(dc_);
    bitmap_ = CreateCompatibleBitmap(dc_, 8, 6);
    old_ = SelectObject(memory_, bitmap_);
    // Points at the bitmap's own surface, so it is good only as long as bitmap_ exists.
    source_ = SurfaceOf(bitmap_);
    Paint(*source_, 0x00777777);
    Paint(surface_, 0x00123456);
  }
  ~Blits() override {
    // The bitmap has to leave the context before it is deleted, so the old one goes back first.
    SelectObject(memory_, old_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
  }
  HDC memory_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  Surface* source_ = nullptr;
};

TEST_F(Blits, EachRasterOperationCombinesSourceDestinationAndBrush) {
  const std::uint32_t brush = 0x0000FF80;
  // A COLORREF keeps red in its low byte and a pixel keeps it in the high one of the three, hence
  // the conversion.
  HBRUSH hbrush = CreateSolidBrush(ColorRefFromPixel(brush));
  SelectObject(dc_, hbrush);
  struct Case {
    const char* name;
    DWORD rop;
    std::uint32_t (*f)(std::uint32_t p, std::uint32_t s, std::uint32_t d);
  };
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, [](auto, auto s, auto) { return s; }},
      {"SRCINVERT", SRCINVERT, [](auto, auto s, auto d) { return s ^ d; }},
      {"SRCAND", SRCAND, [](auto, auto s, auto d) { return s & d; }},
      {"SRCPAINT", SRCPAINT, [](auto, auto s, auto d) { return s | d; }},
      {"NOTSRCCOPY", NOTSRCCOPY, [](auto, auto s, auto) { return ~s; }},
      {"DSTINVERT", DSTINVERT, [](auto, auto, auto d) { return ~d; }},
      {"PATCOPY", PATCOPY, [](auto p, auto, auto) { return p; }},
      {"PATINVERT", PATINVERT, [](auto p, auto, auto d) { return p ^ d; }},
      {"MERGECOPY", MERGECOPY, [](auto p, auto s, auto) { return p & s; }},
      {"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return 0u; }},
      {"WHITENESS", WHITENESS, [](auto, auto, auto) { return 0xFFFFFFu; }},
  };
  const Surface before = surface_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the result of one operation would be the destination operand of the next.
    surface_ = before;
    ASSERT_EQ(BitBlt(dc_, 3, 2, 5, 4, memory_, 1, 2, c.rop), TRUE);
    for (int y = 0; y < surface_.height; ++y) {
      for (int x = 0; x < surface_.width; ++x) {
        const bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
        // Destination column 3 reads source column 1, hence x - 2; both rectangles start at row 2,
        // so y needs no shift. The mask drops the high bits that ~ sets in the inverting
        // operations.
        const std::uint32_t want =
            inside ? c.f(brush, source_->At(x - 2, y), before.At(x, y)) & kPixelMask : before.At(x, y);
        ASSERT_EQ(At(x, y), want) << x << "," << y;
      }
    }
  }
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  DeleteObject(hbrush);
}

TEST_F(Blits, OnlyPixelsWithASourceAreDrawnAndTheDestinationIsClipped) {
  const Surface before = surface_;
  IntersectClipRect(dc_, 0, 0, 10, 14);
  // Source from (-2, 4): columns -2..-1 and rows 6.. lie outside the 8x6 bitmap.
  BitBlt(dc_, 5, 5, 9, 5, memory_, -2, 4, SRCCOPY);
  int changed = 0;
  for (int y = 0; y < surface_.height; ++y) {
    for (int x = 0; x < surface_.width; ++x) {
      // Source column 0 lands on x = 7 and the clip ends at 10, which leaves three columns. Source
      // rows 4 and 5 land on y = 5 and 6, and the bitmap has no more, so 3 x 2 = 6 pixels change.
      const bool drawn = x >= 7 && x < 10 && y >= 5 && y < 7;
      EXPECT_EQ(At(x, y), drawn ? source_->At(x - 7, y - 1) : before.At(x, y)) << x << "," << y;
      changed += drawn;
    }
  }
  EXPECT_EQ(changed, 6);
}

TEST_F(Blits, CopiesWithinOneSurfaceReadTheOldPixels) {
  // Scrolling up-left and down-right by overlapping blocks.
  struct Case {
    POINT to;
    RECT from;
  };
  // Both moves are by two pixels each way. Going down-right, a copy from the top would write row 5
  // before reading it as the source of row 7, so the order of rows and pixels has to suit the
  // direction.
  for (const Case& c : {Case{{2, 1}, {4, 3, 14, 11}}, Case{{6, 5}, {4, 3, 14, 11}}}) {
    Paint(surface_, 0x00123456);
    const Surface before = surface_;
    BitBlt(dc_, c.to.x, c.to.y, c.from.right - c.from.left, c.from.bottom - c.from.top, dc_, c.from.left, c.from.top,
           SRCCOPY);
    for (int y = 0; y < c.from.bottom - c.from.top; ++y) {
      for (int x = 0; x < c.from.right - c.from.left; ++x) {
        ASSERT_EQ(At(c.to.x + x, c.to.y + y), before.At(c.from.left + x, c.from.top + y)) << x << "," << y;
      }
    }
  }
}

TEST_F(Blits, WindowContextsReadTheScreenUnderThemAsTheSource) {
  // A memory copy of a window context's client area: the source is the
  // surface at the window's origin, whatever its clip.
  HDC window = CreateSurfaceDC(&surface_, {4, 3}, {{4, 3, 6, 5}});
  HBITMAP copy = CreateCompatibleBitmap(window, 6, 4);
  HDC memory = CreateCompatibleDC(window);
  HGDIOBJ old = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, 6, 4, window, 0, 0, SRCCOPY);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(SurfaceOf(copy)->At(x, y), At(x + 4, y + 3));
  }
  SelectObject(memory, old);
  DeleteObject(copy);
  DeleteDC(memory);
  DeleteSurfaceDC(window);
}

TEST_F(Blits, StretchPicksTheNearestSourcePixel) {
  const Surface before = surface_;
  StretchBlt(dc_, 0, 0, 16, 6, memory_, 0, 0, 8, 3, SRCCOPY);  // twice as wide and high
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 16; ++x) EXPECT_EQ(At(x, y), source_->At(x / 2, y / 2)) << x << "," << y;
  }
  StretchBlt(dc_, 0, 8, 4, 3, memory_, 0, 0, 8, 6, SRCCOPY);  // half size: odd pixels
  for (int y = 0; y < 3; ++y) {
    // The centre of destination pixel x is at (x + 0.5) * 2 = 2x + 1 in the source, so halving
    // keeps the odd pixels. By the same rule doubling gives x / 2.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(x, 8 + y), source_->At(2 * x + 1, 2 * y + 1)) << x << "," << y;
  }
  // The first column to the right of the 4-pixel-wide result is untouched.
  EXPECT_EQ(At(4, 8), before.At(4, 8));
  // Doubled from (-1, 0): the first two columns have no source and stay.
  surface_ = before;
  // Source columns -1, 0 and 1 each cover two destination columns, so x = 2 and 3 show column 0,
  // which is x / 2 - 1.
  StretchBlt(dc_, 0, 0, 6, 2, memory_, -1, 0, 3, 1, SRCCOPY);
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(At(x, 0), x < 2 ? before.At(x, 0) : source_->At(x / 2 - 1, 0)) << x;
    EXPECT_EQ(At(x, 1), x < 2 ? before.At(x, 1) : source_->At(x / 2 - 1, 0)) << x;
  }
  // A negative width is refused here, not drawn as a mirror image.
  EXPECT_EQ(StretchBlt(dc_, 0, 0, -1, 6, memory_, 0, 0, 8, 3, SRCCOPY), FALSE);
}

TEST_F(Blits, PatBltUsesTheBrushAndRefusesSourceOperations) {
  SelectObject(dc_, GetStockObject(GRAY_BRUSH));
  EXPECT_EQ(PatBlt(dc_, 1, 1, 2, 2, PATCOPY), TRUE);
  EXPECT_EQ(At(2, 2), 0x00808080u);
  // The rectangle covers columns 1 and 2, so column 3 still has its painted value.
  EXPECT_EQ(At(3, 2), Mixed(3, 2, 0x00123456));
  // PatBlt has no source context, so an operation that needs one fails.
  EXPECT_EQ(PatBlt(dc_, 1, 1, 2, 2, SRCCOPY), FALSE);
}

}  // namespace
}  // namespace win
