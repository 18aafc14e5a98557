/*
 * Applies a ternary raster operation to one row of pixels. RasterRow sends common codes to
 * dedicated loops or fills, and works out the remaining codes bit by bit with Rop3.
 */
#include "platform/gdi/raster_op.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/surface.h"

namespace win {
namespace {

template <typename Op>
void EachWithSource(std::uint32_t* d, const std::uint32_t* s, LONG n, Op op) {
  // The mask clears bits outside the pixel, which operations such as ~ would set.
  for (LONG i = 0; i < n; ++i) d[i] = op(s[i], d[i]) & kPixelMask;
}

template <typename Op>
void EachDestination(std::uint32_t* d, LONG n, Op op) {
  for (LONG i = 0; i < n; ++i) d[i] = op(d[i]) & kPixelMask;
}

}  // namespace

void RasterRow(BYTE code, std::uint32_t* d, const std::uint32_t* s, LONG n, std::uint32_t p) {
  if (n <= 0) return;
  p &= kPixelMask;
  switch (code) {
    case 0xAA: return;                                                                 // D
    // The rows must not overlap, as memcpy requires; the source is copied without masking.
    case 0xCC: std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(*d)); return;    // S
    case 0x00: std::fill(d, d + n, 0u); return;                                        // 0
    case 0xFF: std::fill(d, d + n, kPixelMask); return;                                // 1
    case 0xF0: std::fill(d, d + n, p); return;                                         // P
    case 0x55: EachDestination(d, n, [](std::uint32_t x) { return ~x; }); return;      // ~D
    case 0x5A: EachDestination(d, n, [p](std::uint32_t x) { return x ^ p; }); return;  // P ^ D
    case 0x66: EachWithSource(d, s, n, [](std::uint32_t a, std::uint32_t b) { return a ^ b; }); return;
    case 0x88: EachWithSource(d, s, n, [](std::uint32_t a, std::uint32_t b) { return a & b; }); return;
    case 0xEE: EachWithSource(d, s, n, [](std::uint32_t a, std::uint32_t b) { return a | b; }); return;
    case 0x33: EachWithSource(d, s, n, [](std::uint32_t a, std::uint32_t) { return ~a; }); return;
    default: break;
  }
  // A null source reads as 0, which changes nothing for a code that ignores S. For example, 0xC0
  // has bits 6 and 7 set, both with P = 1 and S = 1, so it yields P & S.
  for (LONG i = 0; i < n; ++i) d[i] = Rop3(code, p, s ? s[i] : 0, d[i]);
}

}  // namespace win
