// Drawing one graph of a colour distribution window: its bars upward from
// just above the frame's bottom line, and the strip of column colours
// beneath the frame.
#pragma once

#include <cstdint>

#include "platform/kernel/types.h"

namespace kavora {

enum class StripKind {
  kNone,
  kRedRamp,    // RGB(c, 0, 0)
  kGreenRamp,  // RGB(0, c, 0)
  kBlueRamp,   // RGB(0, 0, c)
  kGreyRamp,   // RGB(c, c, c)
  kColourTable,
};

struct HistogramStrip {
  StripKind kind = StripKind::kNone;
  const std::uint32_t* colours = nullptr;  // kColourTable: 0x00BBGGRR per column
  int height = 0;                          // ch / 2: the strip covers height - 1 rows
};

// The column colour of a strip (c taken modulo 256 for the ramps).
win::COLORREF StripColour(const HistogramStrip& strip, int c);

// Bars of the counts (see ComputeHistogramBars) in colour, column c at
// x = anchor.x + 1 + c, from anchor.y - 2 upward; then the strip from
// anchor.y + 1 downward. 1.
int DrawHistogram(win::HDC dc, win::COLORREF colour, win::POINT anchor, int width, int height,
                  const std::int32_t* counts, int n, int zoom, const HistogramStrip& strip);

}  // namespace kavora
