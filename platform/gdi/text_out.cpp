// Drawing text. The text is laid out in "text space" (u along the
// baseline, v downwards across it, the cell's top-left at the origin) and
// mapped to the surface turned by the font's escapement.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/gdi/font.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_object_table.h"
#include "platform/gdi/raster.h"

namespace win {
namespace {

// A rotation and a shift from text space to the surface, with cs and sn the cosine and sine of the
// font's angle. Surface y grows downwards, so positive angles turn counter-clockwise: at 90
// degrees (cs 0, sn 1) u = 10 maps to (x, y - 10).
struct TextFrame {
  double x = 0;  // surface position of text-space (0, 0)
  double y = 0;
  double cs = 1;
  double sn = 0;

  POINT Map(double u, double v) const {
    return {static_cast<LONG>(std::lround(x + u * cs + v * sn)), static_cast<LONG>(std::lround(y - u * sn + v * cs))};
  }
  // Exact comparison is enough, since an angle of 0 gives exactly sine 0 and cosine 1.
  bool Upright() const { return sn == 0 && cs == 1; }
};

// Fills the text-space rectangle [u0, u1) x [v0, v1) with pixel.
void FillTextRect(DeviceContext& dc, const TextFrame& frame, double u0, double v0, double u1, double v1,
                  std::uint32_t pixel) {
  // An and-mask of 0 drops the destination and the xor-mask then sets the pixel, so this is a
  // plain overwrite.
  const MixMasks masks{0, pixel};
  if (frame.Upright()) {
    const POINT a = frame.Map(u0, v0);
    const POINT b = frame.Map(u1, v1);
    MixRect(dc, {a.x, a.y, b.x, b.y}, masks);
    return;
  }
  // Turned text: scan the bounding box of the four mapped corners and test each pixel in it.
  const POINT corners[4] = {frame.Map(u0, v0), frame.Map(u1, v0), frame.Map(u0, v1), frame.Map(u1, v1)};
  LONG left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const POINT& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (LONG py = top; py <= bottom; ++py) {
    for (LONG px = left; px <= right; ++px) {
      const double dx = px + 0.5 - frame.x;
      const double dy = py + 0.5 - frame.y;
      // The inverse of Map, applied to the pixel's centre. Going from surface back to text space
      // leaves no holes, as mapping text-space points forward could.
      const double u = dx * frame.cs - dy * frame.sn;
      const double v = dx * frame.sn + dy * frame.cs;
      if (u >= u0 && u < u1 && v >= v0 && v < v1) MixPixel(dc, px, py, masks);
    }
  }
}

// Writes the ink of one glyph with its top-left corner at surface (x, y).
void DrawGlyph(DeviceContext& dc, const GlyphImage& glyph, LONG x, LONG y, std::uint32_t pixel) {
  const RECT box{x, y, x + glyph.width, y + glyph.rows};
  ForEachClippedSpan(dc, box, [&](std::uint32_t* row, LONG left, LONG right, LONG yy) {
    // Offset by -x so that surface columns index the ink directly. With x 100, width 8 and glyph
    // row 2, column 103 reads ink[16 + 103 - 100], which is element 19.
    const std::uint8_t* ink = glyph.ink.data() + static_cast<std::ptrdiff_t>(yy - y) * glyph.width - x;
    for (LONG xx = left; xx < right; ++xx) {
      // Ink is on or off, with no blending; pixels without ink keep what is already there.
      if (ink[xx]) row[xx] = pixel;
    }
  });
}

// Text-space position of the reference point by the alignment flags.
void AlignmentOffset(UINT align, const TextLine& line, const TEXTMETRIC& m, double& u, double& v) {
  // In the Win32 flags TA_CENTER includes the TA_RIGHT bit and TA_BASELINE the TA_BOTTOM bit, so
  // the wider value is matched in full and tested first.
  if ((align & TA_CENTER) == TA_CENTER) {
    u = -line.width / 2;
  } else if (align & TA_RIGHT) {
    u = -line.width;
  } else {
    u = 0;
  }
  if ((align & TA_BASELINE) == TA_BASELINE) {
    v = -m.tmAscent;
  } else if (align & TA_BOTTOM) {
    v = -m.tmHeight;
  } else {
    v = 0;
  }
}

}  // namespace

BOOL TextOut(HDC handle, int x, int y, const char* text, int byteCount) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) return FALSE;
  RealizedFont& font = CurrentGdiTable().Realize(dc->font);
  const TEXTMETRIC& m = font.Metrics();
  const TextLine line = font.Layout(std::string_view(text ? text : "", static_cast<std::size_t>(byteCount)));
  const bool updateCp = dc->textAlign & TA_UPDATECP;
  // With TA_UPDATECP the x and y arguments are ignored and the text starts at the current
  // position.
  const POINT reference = updateCp ? dc->position : POINT{x, y};
  double u = 0;
  double v = 0;
  AlignmentOffset(dc->textAlign, line, m, u, v);
  TextFrame frame;
  frame.cs = std::cos(font.Angle());
  frame.sn = std::sin(font.Angle());
  // The alignment offset is turned with the text, so the aligned point stays on the reference
  // point at any angle. The sum stays fractional; rounding happens in Map.
  frame.x = reference.x + dc->origin.x + u * frame.cs + v * frame.sn;
  frame.y = reference.y + dc->origin.y - u * frame.sn + v * frame.cs;

  // The background goes first, or it would cover the glyphs.
  if (dc->bkMode == OPAQUE) FillTextRect(*dc, frame, 0, 0, line.width, m.tmHeight, PixelFromColorRef(dc->bkColor));
  const std::uint32_t ink = PixelFromColorRef(dc->textColor);
  for (const TextLine::Placed& placed : line.chars) {
    const GlyphImage& glyph = font.Glyph(placed.c);
    if (glyph.ink.empty()) continue;
    // The character's point on the baseline, tmAscent below the cell top. The glyph's own left and
    // top are then added along the surface axes, not turned.
    const POINT origin = frame.Map(placed.offset, m.tmAscent);
    DrawGlyph(*dc, glyph, origin.x + glyph.left, origin.y + glyph.top, ink);
  }
  const int thickness = font.LineThickness();
  if (m.tmUnderlined)
    FillTextRect(*dc, frame, 0, font.UnderlineTop(), line.width, font.UnderlineTop() + thickness, ink);
  if (m.tmStruckOut)
    FillTextRect(*dc, frame, 0, font.StrikeOutTop(), line.width, font.StrikeOutTop() + thickness, ink);
  if (updateCp) {
    // Advances along the baseline: a 40-pixel line at 90 degrees lowers y by 40 and leaves x
    // alone.
    dc->position.x += static_cast<LONG>(std::lround(line.width * frame.cs));
    dc->position.y -= static_cast<LONG>(std::lround(line.width * frame.sn));
  }
  return TRUE;
}

}  // namespace win
