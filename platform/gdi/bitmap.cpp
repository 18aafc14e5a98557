#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/blit.h"
#include "platform/gdi/gdi_object_table.h"

namespace win {
namespace {

constexpr LONG kMaxSide = 32767;
// 67108864 pixels: 8192 by 8192 just fits, while 32767 by 32767 is refused although each side is
// allowed.
constexpr long long kMaxPixels = 64LL << 20;

bool SizeAllowed(int width, int height) {
  return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
         static_cast<long long>(width) * height <= kMaxPixels;
}

std::uint32_t PackedPixel(const BYTE* row, int x, UINT bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1 ? kPixelMask : 0;
    case 24: return PixelFromBgr(row + 3 * x);
    default: return PixelFromBgr(row + 4 * x);
  }
}

// Source and destination rectangles in surface coordinates, trimmed so that
// every destination pixel has its source on the source surface.
bool TrimToSource(const Surface& source, RECT& dst, POINT& src) {
  const RECT wanted{src.x, src.y, src.x + (dst.right - dst.left), src.y + (dst.bottom - dst.top)};
  const RECT have = RectIntersection(wanted, SurfaceBounds(source));
  if (RectEmpty(have)) return false;
  // Uses the old src, so src must be overwritten last. With dst 10 to 20, src.x = -3 and a source
  // 5 wide, 0 to 5 remains; shifted by 13 that makes dst 13 to 18 and src.x 0.
  dst = RectOffset(have, dst.left - src.x, dst.top - src.y);
  src = {have.left, have.top};
  return true;
}

}  // namespace

std::uint32_t BrushPattern(const DeviceContext& dc) {
  const BrushObject* brush = CurrentGdiTable().FindAs<BrushObject>(dc.brush);
  // A missing brush or one that is not solid counts as pixel value 0.
  return brush && brush->log.lbStyle == BS_SOLID ? PixelFromColorRef(brush->log.lbColor) : 0;
}

std::vector<LONG> StretchMap(LONG start, LONG srcCount, LONG count) {
  std::vector<LONG> map(static_cast<std::size_t>(std::max<LONG>(count, 0)));
  LONG* entries = map.data();
  for (LONG i = 0; i < count; ++i) {
    entries[i] = start + static_cast<LONG>((2LL * i + 1) * srcCount / (2LL * count));
  }
  return map;
}

std::pair<LONG, LONG> ValidRange(const std::vector<LONG>& map, LONG min, LONG max) {
  LONG lo = 0;
  LONG hi = static_cast<LONG>(map.size());
  const LONG* entries = map.data();
  auto ok = [&](LONG i) { return entries[i] >= min && entries[i] < max; };
  while (lo < hi && !ok(lo)) ++lo;
  while (hi > lo && !ok(hi - 1)) --hi;
  return {lo, hi};
}

HBITMAP CreateCompatibleBitmap(HDC /*reference*/, int width, int height) {
  if (!SizeAllowed(width, height)) return 0;
  // A zero side gives a 1 by 1 bitmap, not a failure; the copy loops in CreateBitmap then touch no
  // pixel.
  if (width == 0 || height == 0) width = height = 1;
  return CurrentGdiTable().Add(BitmapObject{MakeSurface(width, height, 0), 0});
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) return 0;
  const HBITMAP bitmap = CreateCompatibleBitmap(0, width, height);
  Surface* surface = SurfaceOf(bitmap);
  if (surface == nullptr || bits == nullptr) return bitmap;
  const std::size_t stride = ((static_cast<std::size_t>(width) * bitsPerPixel + 15) / 16) * 2;
  const BYTE* data = static_cast<const BYTE*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      surface->At(x, y) = PackedPixel(data + static_cast<std::size_t>(y) * stride, x, bitsPerPixel);
  }
  return bitmap;
}

Surface* SurfaceOf(HBITMAP bitmap) {
  BitmapObject* object = CurrentGdiTable().FindAs<BitmapObject>(bitmap);
  return object ? &object->surface : nullptr;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop) {
  DeviceContext* dst = DeviceContextOf(destination);
  if (dst == nullptr || width < 0 || height < 0) return FALSE;
  const BYTE code = RopCode(rop);
  RECT rect = RectOffset({x, y, x + width, y + height}, dst->origin.x, dst->origin.y);
  // Handled before the source is looked up, so such a call may pass 0 as its source, as PatBlt
  // does.
  if (!RopUsesSource(code)) {
    CompositeRect(*dst, rect, code, BrushPattern(*dst), [](LONG, LONG, LONG, std::uint32_t*) { return nullptr; });
    return TRUE;
  }
  const DeviceContext* src = DeviceContextOf(source);
  if (src == nullptr || src->target == nullptr) return FALSE;
  POINT from{xSrc + src->origin.x, ySrc + src->origin.y};
  // A block wholly off the source surface draws nothing yet counts as success.
  if (!TrimToSource(*src->target, rect, from)) return TRUE;
  // A copy within one surface reads from a snapshot of the source block.
  Surface snapshot;
  const Surface* pixels = src->target;
  // Without the copy, an overlapping move would read pixels it had already overwritten, for
  // example when scrolling down by one row.
  if (src->target == dst->target) {
    snapshot = MakeSurface(rect.right - rect.left, rect.bottom - rect.top);
    CopySurfaceRect(snapshot, {0, 0}, *src->target,
                    {from.x, from.y, from.x + snapshot.width, from.y + snapshot.height});
    pixels = &snapshot;
    from = {0, 0};
  }
  const LONG dx = from.x - rect.left;
  const LONG dy = from.y - rect.top;
  CompositeRect(*dst, rect, code, BrushPattern(*dst),
                [&](LONG row, LONG left, LONG, std::uint32_t*) { return pixels->Row(row + dy) + left + dx; });
  return TRUE;
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
  if (width == srcWidth && height == srcHeight) {
    return BitBlt(destination, x, y, width, height, source, xSrc, ySrc, rop);
  }
  DeviceContext* dst = DeviceContextOf(destination);
  const DeviceContext* src = DeviceContextOf(source);
  if (dst == nullptr || src == nullptr || src->target == nullptr || width <= 0 || height <= 0 || srcWidth <= 0 ||
      srcHeight <= 0) {
    return FALSE;
  }
  // The source may be the destination: then read from a copy.
  Surface copy;
  if (src->target == dst->target) copy = *src->target;
  const Surface& snapshot = src->target == dst->target ? copy : *src->target;
  const std::vector<LONG> columns = StretchMap(xSrc + src->origin.x, srcWidth, width);
  const std::vector<LONG> rows = StretchMap(ySrc + src->origin.y, srcHeight, height);
  // Rows and columns whose source lies off the source surface are left alone.
  const auto [c0, c1] = ValidRange(columns, 0, snapshot.width);
  const auto [r0, r1] = ValidRange(rows, 0, snapshot.height);
  const LONG left = x + dst->origin.x;
  const LONG top = y + dst->origin.y;
  const RECT rect{left + c0, top + r0, left + c1, top + r1};
  const LONG* sourceRows = rows.data();
  const LONG* sourceColumns = columns.data();
  CompositeRect(*dst, rect, RopCode(rop), BrushPattern(*dst), [&](LONG row, LONG l, LONG r, std::uint32_t* buffer) {
    const std::uint32_t* from = snapshot.Row(sourceRows[row - top]);
    for (LONG i = l; i < r; ++i) buffer[i - l] = from[sourceColumns[i - left]];
    return buffer;
  });
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* d = DeviceContextOf(dc);
  const BYTE code = RopCode(rop);
  // Refused here because BitBlt would otherwise look for a source context, and none is passed.
  if (d == nullptr || RopUsesSource(code)) return FALSE;
  return BitBlt(dc, x, y, width, height, 0, 0, 0, rop);
}

}  // namespace win
