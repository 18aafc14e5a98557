// Block transfer core shared by BitBlt, StretchBlt and the DIB calls: the
// destination is clipped once, and each clipped row piece is combined with
// its source row by the raster operation.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/raster_op.h"

namespace win {

// fetch(y, left, right, buffer) returns the source pixels for the
// destination row piece [left, right) of surface row y: a pointer into the
// source, or into buffer (room for the whole rect's width) after decoding.
template <typename Fetch>
void CompositeRect(DeviceContext& dc, const RECT& rect, BYTE code, std::uint32_t pattern, Fetch&& fetch) {
  if (RectEmpty(rect)) return;
  const bool source = RopUsesSource(code);
  std::vector<std::uint32_t> buffer(source ? static_cast<std::size_t>(rect.right - rect.left) : 0);
  ForEachClippedSpan(dc, rect, [&](std::uint32_t* row, LONG left, LONG right, LONG y) {
    const std::uint32_t* s = source ? fetch(y, left, right, buffer.data()) : nullptr;
    RasterRow(code, row + left, s, right - left, pattern);
  });
}

// The pattern pixel of the context's brush (black for a hollow brush).
std::uint32_t BrushPattern(const DeviceContext& dc);

// Source columns of a nearest-pixel stretch: for destination column i of
// `count`, the source column start + (2i + 1) * srcCount / (2 * count).
std::vector<LONG> StretchMap(LONG start, LONG srcCount, LONG count);

// The indexes [first, second) of a monotonic map whose values lie in [min, max).
std::pair<LONG, LONG> ValidRange(const std::vector<LONG>& map, LONG min, LONG max);

}  // namespace win
