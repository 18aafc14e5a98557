// Eight pixels a step in WebAssembly's vectors for the row loops that take
// each pixel to its luminance (30 R + 59 G + 11 B) / 100 and write one byte
// back to all three channels (GrayRow, DitherRow): the luminances in 16-bit
// lanes, and those lanes' low bytes tripled back into 24 bytes (or sixteen
// luminances' bytes into 48). The quotient stays in 16-bit lanes: the
// rounding multiply-high (s * 20971 + 2^14) >> 15, then a shift by 6, is
// s / 100 for every sum s up to 25500 (checked for each in the tests), as
// the x86 kernel's multiply-high by 41944 and shift by 6 is.
#pragma once

#include "ops/cpu_features.h"

#if KAVORA_WASM_VECTORS
#include <wasm_simd128.h>

#include <cstdint>

namespace kavora {

// The luminances of the eight pixels (blue, green, red) at p, 24 bytes.
inline v128_t LuminanceOfEight(const std::uint8_t* p) {
  // Bytes 0-15 are lanes 0-15 of the shuffles, bytes 8-23 lanes 16-31: the
  // blue bytes then the red ones, and the green ones (twice), widened to
  // 16 bits.
  const v128_t low = wasm_v128_load(p);
  const v128_t high = wasm_v128_load(p + 8);
  const v128_t blueRed = wasm_i8x16_shuffle(low, high, 0, 3, 6, 9, 12, 15, 26, 29, 2, 5, 8, 11, 14, 25, 28, 31);
  const v128_t green = wasm_i8x16_shuffle(low, high, 1, 4, 7, 10, 13, 24, 27, 30, 1, 4, 7, 10, 13, 24, 27, 30);
  const v128_t sum =
      wasm_i16x8_add(wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(blueRed), wasm_i16x8_splat(30)),
                                    wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(green), wasm_i16x8_splat(59))),
                     wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(blueRed), wasm_i16x8_splat(11)));
  return wasm_u16x8_shr(wasm_i16x8_q15mulr_sat(sum, wasm_i16x8_splat(20971)), 6);
}

// Writes the low byte of lane i to the three bytes of pixel i at p.
inline void StoreTripled(std::uint8_t* p, v128_t lanes) {
  wasm_v128_store(p, wasm_i8x16_shuffle(lanes, lanes, 0, 0, 0, 2, 2, 2, 4, 4, 4, 6, 6, 6, 8, 8, 8, 10));
  wasm_v128_store64_lane(p + 16,
                         wasm_i8x16_shuffle(lanes, lanes, 10, 10, 12, 12, 12, 14, 14, 14, 0, 0, 0, 0, 0, 0, 0, 0), 0);
}

// Writes byte i of the bytes to the three bytes of pixel i at p (sixteen
// pixels, 48 bytes).
inline void StoreTripledSixteen(std::uint8_t* p, v128_t bytes) {
  wasm_v128_store(p, wasm_i8x16_shuffle(bytes, bytes, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5));
  wasm_v128_store(p + 16, wasm_i8x16_shuffle(bytes, bytes, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10));
  wasm_v128_store(p + 32,
                  wasm_i8x16_shuffle(bytes, bytes, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15));
}

}  // namespace kavora
#endif
