#include "platform/gdi/dib.h"

#include <algorithm>
#include <numeric>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dib_format.h"

namespace win {
namespace {

// Scan lines of the DIB that the call's data holds.
struct ScanWindow {
  LONG first = 0;
  LONG end = 0;  // exclusive
  bool Has(LONG s) const { return s >= first && s < end; }
};

// The sum is taken in 64 bits so that a large numScans cannot wrap round. For a height of 10,
// start 8 and count 5 give [8, 10); start 12 gives the empty window [10, 10).
ScanWindow WindowOf(const DibFormat& f, UINT startScan, UINT numScans) {
  const LONG first = static_cast<LONG>(std::min<UINT>(startScan, static_cast<UINT>(f.height)));
  const LONG end =
      static_cast<LONG>(std::min<unsigned long long>(static_cast<unsigned long long>(startScan) + numScans,
                                                     static_cast<unsigned long long>(f.height)));
  return {first, std::max(first, end)};
}

// Scan line shown at row k (from the top) of a source rectangle of `rows`
// rows whose origin is scan line ySrc.
LONG ScanAt(const DibFormat& f, LONG ySrc, LONG rows, LONG k) { return f.topDown ? ySrc + k : ySrc + rows - 1 - k; }

// The transfer shared by SetDIBitsToDevice and StretchDIBits: destination
// rect (logical x, y, width, height), source columns and scan lines per
// destination column and row.
int TransferDib(HDC handle, int x, int y, const std::vector<LONG>& columns, const std::vector<LONG>& scans,
                const DibFormat& f, const ScanWindow& window, const void* bits, BYTE code) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return 0;
  const auto [c0, c1] = ValidRange(columns, 0, f.width);
  const auto [r0, r1] = ValidRange(scans, window.first, window.end);
  if (c0 >= c1 || r0 >= r1) return 0;
  const LONG left = x + dc->origin.x;
  const LONG top = y + dc->origin.y;
  const RECT rect{left + c0, top + r0, left + c1, top + r1};
  const LONG* sourceColumns = columns.data();
  const LONG* sourceScans = scans.data();
  const bool contiguous = sourceColumns[c1 - 1] - sourceColumns[c0] == c1 - 1 - c0;
  CompositeRect(*dc, rect, code, BrushPattern(*dc), [&](LONG row, LONG l, LONG r, std::uint32_t* buffer) {
    const BYTE* data = f.ScanRow(bits, sourceScans[row - top], window.first);
    if (contiguous) {
      DecodeDibRow(f, data, sourceColumns[l - left], r - l, buffer);
    } else {
      for (LONG i = l; i < r; ++i) buffer[i - l] = DecodeDibPixel(f, data, sourceColumns[i - left]);
    }
    return buffer;
  });
  return r1 - r0;
}

std::vector<LONG> Consecutive(LONG start, LONG count) {
  std::vector<LONG> v(static_cast<std::size_t>(std::max<LONG>(count, 0)));
  std::iota(v.begin(), v.end(), start);
  return v;
}

}  // namespace

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT numScans, const void* bits, const BITMAPINFO* info, UINT /*usage*/) {
  const std::optional<DibFormat> f = ReadableDibFormat(info);
  if (!f || bits == nullptr || width > 32767 || height > 32767) return 0;
  const LONG w = static_cast<LONG>(width);
  const LONG h = static_cast<LONG>(height);
  std::vector<LONG> scans(static_cast<std::size_t>(h));
  for (std::size_t k = 0; k < scans.size(); ++k) scans[k] = ScanAt(*f, ySrc, h, static_cast<LONG>(k));
  return TransferDib(dc, x, y, Consecutive(xSrc, w), scans, *f, WindowOf(*f, startScan, numScans), bits, 0xCC);
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT /*usage*/, DWORD rop) {
  const std::optional<DibFormat> f = ReadableDibFormat(info);
  if (!f || bits == nullptr || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
  const std::vector<LONG> columns = StretchMap(xSrc, srcWidth, width);
  const std::vector<LONG> rows = StretchMap(0, srcHeight, height);
  std::vector<LONG> scans(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) scans[k] = ScanAt(*f, ySrc, srcHeight, rows[k]);
  // TransferDib also returns 0 when nothing overlaps, which still counts as success here, so a bad
  // context has to be told apart beforehand.
  if (DeviceContextOf(dc) == nullptr) return 0;
  TransferDib(dc, x, y, columns, scans, *f, WindowOf(*f, 0, static_cast<UINT>(f->height)), bits, RopCode(rop));
  return srcHeight;
}

int GetDIBits(HDC /*dc*/, HBITMAP bitmap, UINT startScan, UINT numScans, void* bits, BITMAPINFO* info,
              UINT /*usage*/) {
  const Surface* surface = SurfaceOf(bitmap);
  if (surface == nullptr || info == nullptr) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount == 0) {
    h = BITMAPINFOHEADER{};
    h.biWidth = surface->width;
    h.biHeight = surface->height;
  }
  const std::optional<DibFormat> f = WritableDibFormat(h);
  if (!f || f->width > surface->width || f->height > surface->height) return 0;
  h.biSizeImage = static_cast<DWORD>(f->stride * static_cast<std::size_t>(f->height));
  if (bits == nullptr) return 1;
  // The DIB covers the top-left width x height pixels of the bitmap.
  const ScanWindow window = WindowOf(*f, startScan, numScans);
  for (LONG s = window.first; s < window.end; ++s) {
    const LONG row = f->topDown ? s : f->height - 1 - s;
    EncodeDibRow(*f, surface->Row(row), f->width,
                 static_cast<BYTE*>(bits) + static_cast<std::size_t>(s - window.first) * f->stride);
  }
  return window.end - window.first;
}

int SetDIBits(HDC /*dc*/, HBITMAP bitmap, UINT startScan, UINT numScans, const void* bits, const BITMAPINFO* info,
              UINT /*usage*/) {
  Surface* surface = SurfaceOf(bitmap);
  const std::optional<DibFormat> f = ReadableDibFormat(info);
  if (surface == nullptr || !f || bits == nullptr) return 0;
  const ScanWindow window = WindowOf(*f, startScan, numScans);
  const LONG width = std::min<LONG>(f->width, surface->width);
  int rows = 0;
  for (LONG s = window.first; s < window.end; ++s) {
    const LONG row = f->topDown ? s : f->height - 1 - s;
    if (row >= surface->height) continue;
    DecodeDibRow(*f, f->ScanRow(bits, s, window.first), 0, width, surface->Row(row));
    ++rows;
  }
  return rows;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (header == nullptr) return 0;
  const LONG width = header->biWidth;
  const LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  if (bitmap != 0 && (init & CBM_INIT) && bits != nullptr && info != nullptr) {
    // The bitmap's size comes from header but the pixel layout from info; SetDIBits stores only
    // the part common to both. Its result is not examined, so the bitmap is returned even if no
    // rows were stored.
    SetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits, info, usage);
  }
  return bitmap;
}

}  // namespace win
