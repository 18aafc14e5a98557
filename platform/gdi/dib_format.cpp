/*
 * Checks BMP headers and converts rows between DIB layouts and surface pixels of the form
 * 0xRRGGBB. A header first becomes a DibFormat, which carries the row stride and, at 8 bits or
 * fewer, the colour table already turned into surface pixels. The row codecs work from that
 * description and check neither columns nor counts, so callers must stay within the width.
 */
#include "platform/gdi/dib_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/surface.h"

namespace win {
namespace {

constexpr LONG kMaxSide = 32767;

bool DepthReadable(WORD bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Does not check the depth itself: both callers do so first, since an unknown depth would give a
// stride of 0.
std::optional<DibFormat> BaseFormat(const BITMAPINFOHEADER& h) {
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB) return std::nullopt;
  if (h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 || std::abs(h.biHeight) > kMaxSide) {
    return std::nullopt;
  }
  DibFormat f;
  f.width = h.biWidth;
  f.height = std::abs(h.biHeight);
  f.topDown = h.biHeight < 0;
  f.bitCount = h.biBitCount;
  f.stride = DibRowBytes(h.biWidth, h.biBitCount);
  return f;
}

// Repeats the top bits in the low ones so that the range ends at full intensity: 31 becomes 248 |
// 7 = 255, and 16 becomes 128 | 4 = 132.
std::uint32_t Expand5(unsigned c) { return (c << 3) | (c >> 2); }

}  // namespace

std::size_t DibRowBytes(LONG width, WORD bitCount) {
  if (width <= 0 || !DepthReadable(bitCount)) return 0;
  // Rounds the bits up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, so 151 / 32 = 4
  // units, or 16 bytes.
  return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

std::optional<DibFormat> ReadableDibFormat(const BITMAPINFO* info) {
  if (info == nullptr) return std::nullopt;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (!DepthReadable(h.biBitCount)) return std::nullopt;
  std::optional<DibFormat> f = BaseFormat(h);
  if (!f || f->bitCount > 8) return f;
  const DWORD full = 1u << f->bitCount;
  f->paletteSize = static_cast<int>(h.biClrUsed == 0 ? full : std::min<DWORD>(h.biClrUsed, full));
  // The table starts where the header says it ends, so headers longer than 40 bytes work too.
  const BYTE* table = reinterpret_cast<const BYTE*>(info) + h.biSize;
  for (int i = 0; i < f->paletteSize; ++i) {
    RGBQUAD q;
    std::memcpy(&q, table + 4 * i, sizeof(q));
    f->palette[static_cast<std::size_t>(i)] =
        (static_cast<std::uint32_t>(q.rgbRed) << 16) | (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
  }
  return f;
}

std::optional<DibFormat> WritableDibFormat(const BITMAPINFOHEADER& header) {
  if (header.biBitCount != 16 && header.biBitCount != 24 && header.biBitCount != 32) return std::nullopt;
  return BaseFormat(header);
}

std::uint32_t DecodeDibPixel(const DibFormat& f, const BYTE* row, LONG x) {
  switch (f.bitCount) {
    case 24: {
      return PixelFromBgr(row + 3 * x);
    }
    case 32: {
      return PixelFromBgr(row + 4 * x);
    }
    case 16: {
      const unsigned v = row[2 * x] | (static_cast<unsigned>(row[2 * x + 1]) << 8);
      return (Expand5((v >> 10) & 31) << 16) | (Expand5((v >> 5) & 31) << 8) | Expand5(v & 31);
    }
    default: {
      const int perByte = 8 / f.bitCount;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 gives shift 4 and x = 3
      // gives shift 0, both in byte 1.
      const int shift = 8 - f.bitCount * (1 + x % perByte);
      const int index = (row[x / perByte] >> shift) & ((1 << f.bitCount) - 1);
      // A short colour table can leave indexes without an entry; these decode as black.
      return index < f.paletteSize ? f.palette[static_cast<std::size_t>(index)] : 0;
    }
  }
}

void DecodeDibRow(const DibFormat& f, const BYTE* row, LONG x, LONG count, std::uint32_t* out) {
  if (f.bitCount == 24) {
    const BYTE* p = row + 3 * static_cast<std::size_t>(x);
    for (LONG i = 0; i < count; ++i, p += 3) out[i] = PixelFromBgr(p);
    return;
  }
  for (LONG i = 0; i < count; ++i) out[i] = DecodeDibPixel(f, row, x + i);
}

void EncodeDibRow(const DibFormat& f, const std::uint32_t* pixels, LONG count, BYTE* row) {
  // Clears the padding and also the fourth byte of 32-bit pixels, which the loop never writes.
  std::memset(row, 0, f.stride);
  for (LONG x = 0; x < count; ++x) {
    const std::uint32_t p = pixels[x];
    const BYTE r = static_cast<BYTE>(p >> 16);
    const BYTE g = static_cast<BYTE>(p >> 8);
    const BYTE b = static_cast<BYTE>(p);
    if (f.bitCount == 16) {
      // Keeps the top five bits of each channel: 0xFF8040 gives 31, 16 and 8, packed as 0x7E08 and
      // stored low byte first.
      const unsigned v = (static_cast<unsigned>(r >> 3) << 10) | (static_cast<unsigned>(g >> 3) << 5) | (b >> 3);
      row[2 * x] = static_cast<BYTE>(v);
      row[2 * x + 1] = static_cast<BYTE>(v >> 8);
      continue;
    }
    BYTE* out = row + static_cast<std::size_t>(x) * (f.bitCount / 8);
    out[0] = b;
    out[1] = g;
    out[2] = r;
  }
}

}  // namespace win
