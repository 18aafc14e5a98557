/*
 * Checks the sixteen pen mix modes twice: first as plain mask arithmetic, then through real line
 * drawing on a surface. One table pairs each mode with a formula, and both the arithmetic test and
 * the line test take their expected pixels from it. The remaining tests cover undoing a NOT-XOR
 * outline by drawing it again, and the refusal of mode numbers outside the range. The drawing
 * tests share the fixture's surface and context, so a mode or pen selected in a test stays in
 * force for the calls after it.
 */
#include "platform/gdi/mix_mode.h"

#include <gtest/gtest.h>

#include <functional>

#include "gdi_test_support.h"

namespace win {
namespace {

// Each mode written out as its boolean formula, independently of the table.
struct ModeCase {
  int mode;
  const char* name;
  std::function<std::uint32_t(std::uint32_t p, std::uint32_t d)> formula;
};

// The formulas work on whole 32-bit words, so a complement also sets the unused top byte. Users of
// the table must mask the result with kPixelMask before comparing.
const ModeCase kModes[] = {
    {R2_BLACK, "BLACK", [](auto, auto) { return 0u; }},
    {R2_NOTMERGEPEN, "NOTMERGEPEN", [](auto p, auto d) { return ~(p | d); }},
    {R2_MASKNOTPEN, "MASKNOTPEN", [](auto p, auto d) { return ~p & d; }},
    {R2_NOTCOPYPEN, "NOTCOPYPEN", [](auto p, auto) { return ~p; }},
    {R2_MASKPENNOT, "MASKPENNOT", [](auto p, auto d) { return p & ~d; }},
    {R2_NOT, "NOT", [](auto, auto d) { return ~d; }},
    {R2_XORPEN, "XORPEN", [](auto p, auto d) { return p ^ d; }},
    {R2_NOTMASKPEN, "NOTMASKPEN", [](auto p, auto d) { return ~(p & d); }},
    {R2_MASKPEN, "MASKPEN", [](auto p, auto d) { return p & d; }},
    {R2_NOTXORPEN, "NOTXORPEN", [](auto p, auto d) { return ~(p ^ d); }},
    {R2_NOP, "NOP", [](auto, auto d) { return d; }},
    {R2_MERGENOTPEN, "MERGENOTPEN", [](auto p, auto d) { return ~p | d; }},
    {R2_COPYPEN, "COPYPEN", [](auto p, auto) { return p; }},
    {R2_MERGEPENNOT, "MERGEPENNOT", [](auto p, auto d) { return p | ~d; }},
    {R2_MERGEPEN, "MERGEPEN", [](auto p, auto d) { return p | d; }},
    {R2_WHITE, "WHITE", [](auto, auto) { return 0xFFFFFFFFu; }},
};

TEST(MixModes, MaskPairsMatchEveryTruthTableForAllByteValues) {
  for (const ModeCase& m : kModes) {
    for (std::uint32_t p = 0; p < 256; ++p) {
      // Each pen byte in a different channel pattern, against every destination byte.
      const std::uint32_t pen = p | ((p ^ 0x5A) << 8) | ((255 - p) << 16);
      // The masks depend on the mode and pen alone, so one pair serves the whole inner loop of 256
      // destinations.
      const MixMasks masks = MixMasksFor(m.mode, pen);
      for (std::uint32_t d = 0; d < 256; ++d) {
        const std::uint32_t dest = (d << 16) | (d << 8) | (d ^ 0xC3);
        // The assertion ends the test at the first mismatch; the loops make 16 * 256 * 256 =
        // 1048576 comparisons, too many to report one by one.
        ASSERT_EQ(masks.Apply(dest) & kPixelMask, m.formula(pen, dest) & kPixelMask)
            << m.name << " pen " << pen << " dest " << dest;
      }
    }
  }
}

class MixModeDrawing : public SurfaceTest {};

TEST_F(MixModeDrawing, LinesApplyTheModeToEveryPixelTheyCover) {
  const COLORREF penColor = RGB(0x12, 0xF0, 0x6C);
  // A pixel holds red in its high colour byte, so this pen becomes 0x0012F06C. The formulas need
  // that form, not the COLORREF.
  const std::uint32_t pen = PixelFromColorRef(penColor);
  const std::uint32_t start = 0x00A53C0F;
  HPEN hpen = CreatePen(PS_SOLID, 1, penColor);
  HGDIOBJ old = SelectObject(dc_, hpen);
  for (const ModeCase& m : kModes) {
    SCOPED_TRACE(m.name);
    // Refilling gives each mode the same destination, so no result depends on the mode before it.
    FillSurfaceRect(surface_, SurfaceBounds(surface_), start);
    EXPECT_EQ(SetROP2(dc_, m.mode) != 0, true);
    EXPECT_EQ(GetROP2(dc_), m.mode);
    MoveTo(dc_, 2, 3);
    LineTo(dc_, 10, 3);  // horizontal: the span writer
    MoveTo(dc_, 1, 5);
    LineTo(dc_, 7, 8);  // slanted: the pixel writer
    const std::uint32_t expected = m.formula(pen, start) & kPixelMask;
    for (int x = 2; x < 10; ++x) EXPECT_EQ(At(x, 3), expected) << x;
    EXPECT_EQ(At(1, 5), expected);
    EXPECT_EQ(At(10, 3), start) << "the last point is left out";
    EXPECT_EQ(At(0, 0), start);
    // The horizontal line covers x 2 to 9, 8 pixels, and the slanted one takes 6 steps in x, so 6
    // pixels without its end. R2_NOP leaves the start colour, which makes its count 0.
    EXPECT_EQ(CountNot(start), expected == start ? 0 : 8 + 6);
  }
  // The pen has to leave the context before it can be deleted.
  SelectObject(dc_, old);
  DeleteObject(hpen);
}

TEST_F(MixModeDrawing, NotXorDrawnTwiceRestoresThePicture) {
  for (int y = 0; y < surface_.height; ++y) {
    for (int x = 0; x < surface_.width; ++x)
      surface_.At(x, y) =
          (static_cast<std::uint32_t>(x) * 0x10203u + static_cast<std::uint32_t>(y) * 0x30507u) & kPixelMask;
  }
  const Surface before = surface_;
  SetROP2(dc_, R2_NOTXORPEN);
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  // The outline is closed, and each segment omits its last point, so a corner is drawn once, by
  // the segment that starts there. Drawn twice in one pass, it would be inverted back and look
  // untouched.
  const POINT band[5] = {{2, 2}, {12, 2}, {12, 9}, {2, 9}, {2, 2}};
  Polyline(dc_, band, 5);
  int changed = 0;
  for (int y = 0; y < surface_.height; ++y) {
    for (int x = 0; x < surface_.width; ++x) {
      const bool onBand = ((y == 2 || y == 9) && x >= 2 && x <= 12) || ((x == 2 || x == 12) && y >= 2 && y <= 9);
      // The black pen is 0, so ~(0 ^ d) is ~d: each band pixel is inverted.
      const std::uint32_t want = onBand ? ~before.At(x, y) & kPixelMask : before.At(x, y);
      EXPECT_EQ(At(x, y), want) << x << "," << y;
      changed += onBand;
    }
  }
  // Two rows of 11 pixels (x 2 to 12) and two columns of 6 between them (y 3 to 8) make 34.
  EXPECT_EQ(changed, 2 * 11 + 2 * 6);
  Polyline(dc_, band, 5);
  EXPECT_EQ(surface_.pixels, before.pixels);
}

TEST_F(MixModeDrawing, BadModesAreRefusedAndKeepTheOldMode) {
  SetROP2(dc_, R2_XORPEN);
  // Valid modes run from 1 to 16, so 0 and 17 are the nearest values on either side.
  EXPECT_EQ(SetROP2(dc_, 0), 0);
  EXPECT_EQ(SetROP2(dc_, 17), 0);
  EXPECT_EQ(GetROP2(dc_), R2_XORPEN);
  EXPECT_EQ(SetROP2(0x7777, R2_COPYPEN), 0);
}

}  // namespace
}  // namespace win
