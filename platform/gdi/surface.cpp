/*
 * Creates, resizes, fills and copies surfaces, with the rectangle arithmetic this rests on.
 * Rectangles are half-open: right and bottom lie just outside. Fills and copies clip to the
 * surface first, so rectangles may reach past its edges. Resizing copies into a new surface, so
 * row pointers taken earlier are no longer valid.
 */
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstring>

namespace win {

Surface MakeSurface(int width, int height, std::uint32_t pixel) {
  Surface s;
  s.width = std::max(width, 0);
  s.height = std::max(height, 0);
  // Widened before multiplying, so the product is not computed in int.
  s.pixels.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), pixel);
  return s;
}

void ResizeSurface(Surface& surface, int width, int height, std::uint32_t pixel) {
  Surface resized = MakeSurface(width, height, pixel);
  CopySurfaceRect(resized, {0, 0}, surface, SurfaceBounds(surface));
  surface = std::move(resized);
}

RECT SurfaceBounds(const Surface& surface) { return {0, 0, surface.width, surface.height}; }

RECT RectIntersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Spans 0 to 4 and 6 to 9 would give left 6 and right 4; the zero rectangle replaces such
  // inverted results.
  return RectEmpty(r) ? RECT{} : r;
}

RECT RectOffset(const RECT& r, LONG dx, LONG dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

RECT RectNormalized(LONG left, LONG top, LONG right, LONG bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void FillSurfaceRect(Surface& surface, const RECT& rect, std::uint32_t pixel) {
  const RECT r = RectIntersection(rect, SurfaceBounds(surface));
  for (LONG y = r.top; y < r.bottom; ++y) {
    std::fill(surface.Row(y) + r.left, surface.Row(y) + r.right, pixel);
  }
}

void CopySurfaceRect(Surface& destination, POINT to, const Surface& source, const RECT& rect) {
  RECT src = RectIntersection(rect, SurfaceBounds(source));
  if (RectEmpty(src)) return;
  // Clip against the destination, moving the source rectangle along.
  const LONG dx = to.x - rect.left;
  // The shift is measured from rect as passed, not from the clipped src, so clipping does not move
  // the picture. With rect.left -2 and to.x 0 the shift is 2, and source column 0 lands in column
  // 2.
  const LONG dy = to.y - rect.top;
  const RECT dst = RectIntersection(RectOffset(src, dx, dy), SurfaceBounds(destination));
  if (RectEmpty(dst)) return;
  src = RectOffset(dst, -dx, -dy);
  const std::size_t bytes = static_cast<std::size_t>(dst.right - dst.left) * sizeof(std::uint32_t);
  const LONG rows = dst.bottom - dst.top;
  // Bottom-up when copying downwards inside one surface, so rows are read
  // before they are overwritten; memmove handles overlap within a row.
  const bool upwards = &destination == &source && dy > 0;
  for (LONG i = 0; i < rows; ++i) {
    // For three rows the upward order is 2, 1, 0.
    const LONG k = upwards ? rows - 1 - i : i;
    std::memmove(destination.Row(dst.top + k) + dst.left, source.Row(src.top + k) + src.left, bytes);
  }
}

}  // namespace win
