/*
 * Draws one histogram with GDI lines, a pixel column for each bar, followed by an optional strip
 * giving each column its colour.
 */
#include "panels/histogram_drawing.h"

#include "ops/panel_math/histogram_bars.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"

namespace kavora {
namespace {

// A vertical line of one pixel's width in the colour, from y0 towards y1
// (y1 itself left out).
void VerticalLine(win::HDC dc, win::COLORREF colour, int x, int y0, int y1) {
  const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, colour);
  const win::HGDIOBJ old = win::SelectObject(dc, pen);
  win::MoveTo(dc, x, y0);
  win::LineTo(dc, x, y1);
  // The old pen goes back in first, because a pen must not be deleted while it is selected into a
  // device context.
  win::SelectObject(dc, old);
  win::DeleteObject(pen);
}

}  // namespace

win::COLORREF StripColour(const HistogramStrip& strip, int c) {
  const auto v = static_cast<win::BYTE>(c & 0xFF);
  switch (strip.kind) {
    case StripKind::kRedRamp: return win::RGB(v, 0, 0);
    case StripKind::kGreenRamp: return win::RGB(0, v, 0);
    case StripKind::kBlueRamp: return win::RGB(0, 0, v);
    case StripKind::kGreyRamp: return win::RGB(v, v, v);
    // The table is indexed with the full column number, not the masked one, so hue 300 does not
    // wrap to 44.
    case StripKind::kColourTable: return strip.colours != nullptr ? strip.colours[c] : 0;
    case StripKind::kNone: break;
  }
  return 0;
}

int DrawHistogram(win::HDC dc, win::COLORREF colour, win::POINT anchor, int width, int height,
                  const std::int32_t* counts, int n, int zoom, const HistogramStrip& strip) {
  const HistogramBars bars = ComputeHistogramBars(counts, n, width, height, zoom);
  const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, colour);
  const win::HGDIOBJ old = win::SelectObject(dc, pen);
  for (int c = 0; c < bars.columns; ++c) {
    if (bars.heights[c] <= 0) continue;
    const int x = anchor.x + 1 + c;
    win::MoveTo(dc, x, anchor.y - 2);
    // LineTo leaves out its end point, so a bar of height 3 with anchor.y = 100 fills rows 98, 97
    // and 96.
    win::LineTo(dc, x, anchor.y - 2 - bars.heights[c]);
  }
  win::SelectObject(dc, old);
  win::DeleteObject(pen);
  if (strip.kind == StripKind::kNone) return 1;
  for (int c = 0; c < bars.columns; ++c) {
    // Each column needs a pen of its own here, while the bars above share one.
    VerticalLine(dc, StripColour(strip, c), anchor.x + 1 + c, anchor.y + 1, anchor.y + strip.height);
  }
  return 1;
}

}  // namespace kavora
