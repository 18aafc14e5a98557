// Eight pixels a step in WebAssembly's vectors for the row loops that take
// each pixel to its luminance (30 R + 59 G + 11 B) / 100 and write one byte
// back to all three channels (GrayRow, DitherRow): the luminances in 16-bit
// lanes, and those lanes' low bytes tripled back into 24 bytes. The
// quotient is a multiply by ceil(2^22 / 100) and a shift by 22, exact for
// every sum up to 25500 as the x86 kernel's is.
#pragma once

#include "ops/cpu_features.h"

#if KAVORA_WASM_VECTORS
#include <wasm_simd128.h>

#include <cstdint>

namespace kavora {

// The luminances of the eight pixels (blue, green, red) at p, 24 bytes.
inline v128_t LuminanceOfEight(const std::uint8_t* p) {
  // Bytes 0-15 are lanes 0-15 of the shuffles, bytes 8-23 lanes 16-31; the
  // odd bytes are masked off.
  const v128_t low = wasm_v128_load(p);
  const v128_t high = wasm_v128_load(p + 8);
  const v128_t byteMask = wasm_i16x8_splat(0xFF);
  const v128_t blue =
      wasm_v128_and(wasm_i8x16_shuffle(low, high, 0, 0, 3, 0, 6, 0, 9, 0, 12, 0, 15, 0, 26, 0, 29, 0), byteMask);
  const v128_t green =
      wasm_v128_and(wasm_i8x16_shuffle(low, high, 1, 0, 4, 0, 7, 0, 10, 0, 13, 0, 24, 0, 27, 0, 30, 0), byteMask);
  const v128_t red =
      wasm_v128_and(wasm_i8x16_shuffle(low, high, 2, 0, 5, 0, 8, 0, 11, 0, 14, 0, 25, 0, 28, 0, 31, 0), byteMask);
  const v128_t sum = wasm_i16x8_add(wasm_i16x8_add(wasm_i16x8_mul(red, wasm_i16x8_splat(30)),
                                                   wasm_i16x8_mul(green, wasm_i16x8_splat(59))),
                                    wasm_i16x8_mul(blue, wasm_i16x8_splat(11)));
  const v128_t reciprocal = wasm_i16x8_splat(static_cast<std::int16_t>(41944));
  const v128_t lowQuotients = wasm_u32x4_shr(wasm_u32x4_extmul_low_u16x8(sum, reciprocal), 22);
  const v128_t highQuotients = wasm_u32x4_shr(wasm_u32x4_extmul_high_u16x8(sum, reciprocal), 22);
  return wasm_u16x8_narrow_i32x4(lowQuotients, highQuotients);
}

// Writes the low byte of lane i to the three bytes of pixel i at p.
inline void StoreTripled(std::uint8_t* p, v128_t lanes) {
  wasm_v128_store(p, wasm_i8x16_shuffle(lanes, lanes, 0, 0, 0, 2, 2, 2, 4, 4, 4, 6, 6, 6, 8, 8, 8, 10));
  wasm_v128_store64_lane(p + 16,
                         wasm_i8x16_shuffle(lanes, lanes, 10, 10, 12, 12, 12, 14, 14, 14, 0, 0, 0, 0, 0, 0, 0, 0), 0);
}

}  // namespace kavora
#endif
