// A drawing surface: a top-down grid of 32-bit pixels 0x00RRGGBB, the
// format the screen backend uploads as it is. Window DCs, memory bitmaps and
// the virtual screen all draw into surfaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height, row after row from the top

  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
  const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
  std::uint32_t& At(int x, int y) { return Row(y)[x]; }
  std::uint32_t At(int x, int y) const { return Row(y)[x]; }
};

constexpr std::uint32_t kPixelMask = 0x00FFFFFF;

// COLORREF 0x00BBGGRR <-> surface pixel 0x00RRGGBB.
constexpr std::uint32_t PixelFromColorRef(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ColorRefFromPixel(std::uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// The pixel of three bytes in the order blue, green, red (as DIBs and
// bitmaps store them).
constexpr std::uint32_t PixelFromBgr(const BYTE* p) {
  return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
}

// A surface of the given size (negative sizes count as 0) filled with pixel.
Surface MakeSurface(int width, int height, std::uint32_t pixel = 0);

// Changes the size, keeping the pixels of the overlapping top-left part and
// filling the new area with pixel.
void ResizeSurface(Surface& surface, int width, int height, std::uint32_t pixel = 0);

// Fills rect (clipped to the surface) with pixel.
void FillSurfaceRect(Surface& surface, const RECT& rect, std::uint32_t pixel);

// Copies source rect (clipped to the source) so that its top-left corner
// lands at `to` on the destination (clipped there too). The two may be the
// same surface, with overlapping rectangles.
void CopySurfaceRect(Surface& destination, POINT to, const Surface& source, const RECT& rect);

// Rectangle helpers shared by the drawing code (the window layer's USER
// rectangle functions keep their familiar names and pointer arguments).
constexpr bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
constexpr bool RectContains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
RECT RectIntersection(const RECT& a, const RECT& b);  // {0,0,0,0} when they do not overlap
RECT RectOffset(const RECT& r, LONG dx, LONG dy);
// The rectangle between two corners given in any order.
RECT RectNormalized(LONG left, LONG top, LONG right, LONG bottom);
RECT SurfaceBounds(const Surface& surface);

}  // namespace win
