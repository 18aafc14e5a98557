// The raster engine's inner pieces: clipped span iteration and span
// writers over a context's surface. Callers clip once per primitive; the
// writers take already-clipped rows.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gdi/device_context.h"
#include "platform/gdi/mix_mode.h"
#include "platform/gdi/surface.h"

namespace win {

// Calls write(row, left, right, y) for each clipped row piece of rect
// (surface coordinates); row points at the surface row y.
template <typename Write>
void ForEachClippedSpan(DeviceContext& dc, const RECT& rect, Write&& write) {
  if (dc.target == nullptr || RectEmpty(rect)) return;
  // The surface may have shrunk since the clip was computed.
  const RECT bounded = RectIntersection(rect, SurfaceBounds(*dc.target));
  for (const RECT& clip : dc.effectiveClip.Rects()) {
    const RECT r = RectIntersection(clip, bounded);
    for (LONG y = r.top; y < r.bottom; ++y) write(dc.target->Row(y), r.left, r.right, y);
  }
}

inline void MixSpan(std::uint32_t* row, LONG left, LONG right, MixMasks masks) {
  if (masks.KeepsDestination()) return;
  if (masks.IgnoresDestination()) {
    std::fill(row + left, row + right, masks.xorMask & kPixelMask);
    return;
  }
  for (LONG x = left; x < right; ++x) row[x] = masks.Apply(row[x]) & kPixelMask;
}

// Mixes rect (surface coordinates) with the masks inside the clip.
inline void MixRect(DeviceContext& dc, const RECT& rect, MixMasks masks) {
  ForEachClippedSpan(dc, rect, [&](std::uint32_t* row, LONG l, LONG r, LONG) { MixSpan(row, l, r, masks); });
}

// Mixes one pixel (surface coordinates) when it lies inside the clip.
inline void MixPixel(DeviceContext& dc, LONG x, LONG y, MixMasks masks) {
  if (dc.Touches({x, y})) {
    std::uint32_t& p = dc.target->At(x, y);
    p = masks.Apply(p) & kPixelMask;
  }
}

inline MixMasks CopyMasks(COLORREF color) { return MixMasksFor(R2_COPYPEN, PixelFromColorRef(color)); }

}  // namespace win
