#include "ops/scale_lanes.h"

#if KAVORA_WASM_VECTORS
#include <wasm_simd128.h>

namespace kavora::scaling {
namespace {

// The values of two paired columns read at their first offsets (eight
// bytes each: P0 in bytes 0 to 2, P1 in 3 to 5), in the order of the
// destination row: three vectors of two values, P0 and P1 apart.
struct TwoColumns {
  v128_t p0[3], p1[3];
};

// Bytes 0-7 are column a's read, 8-15 column b's: widened to 32 bits, the
// doubles of bytes 0-5 and 8-13 in pairs, then the pairs in the order of
// the values by shuffles of doubles (cheaper in the page than shuffles of
// bytes).
TwoColumns ReadTwoColumns(const std::uint8_t* row, int firstA, int firstB) {
  const v128_t bytes = wasm_v128_load64_lane(row + firstB, wasm_v128_load64_zero(row + firstA), 1);
  const v128_t a = wasm_u16x8_extend_low_u8x16(bytes);
  const v128_t b = wasm_u16x8_extend_high_u8x16(bytes);
  const v128_t a03 = wasm_u32x4_extend_low_u16x8(a);
  const v128_t b03 = wasm_u32x4_extend_low_u16x8(b);
  const v128_t a01 = wasm_f64x2_convert_low_i32x4(a03);
  const v128_t a23 = wasm_f64x2_convert_low_i32x4(wasm_i32x4_shuffle(a03, a03, 2, 3, 2, 3));
  const v128_t a45 = wasm_f64x2_convert_low_i32x4(wasm_u32x4_extend_high_u16x8(a));
  const v128_t b01 = wasm_f64x2_convert_low_i32x4(b03);
  const v128_t b23 = wasm_f64x2_convert_low_i32x4(wasm_i32x4_shuffle(b03, b03, 2, 3, 2, 3));
  const v128_t b45 = wasm_f64x2_convert_low_i32x4(wasm_u32x4_extend_high_u16x8(b));
  return {{a01, wasm_i64x2_shuffle(a23, b01, 0, 2), wasm_i64x2_shuffle(b01, b23, 1, 2)},
          {wasm_i64x2_shuffle(a23, a45, 1, 2), wasm_i64x2_shuffle(a45, b23, 1, 3), b45}};
}

// BlendAlongRow for values 2i and 2i + 1 of the two columns from c.
v128_t AlongRow(const TwoColumns& v, const ColumnWeights& w, int c, int i) {
  const std::size_t value = static_cast<std::size_t>(3 * c + 2 * i);
  return wasm_f64x2_add(wasm_f64x2_mul(wasm_v128_load(w.keepValues.data() + value), v.p0[i]),
                        wasm_f64x2_mul(wasm_v128_load(w.takeValues.data() + value), v.p1[i]));
}

}  // namespace

int ScaleColumnsLanes(const std::uint8_t* upper, const std::uint8_t* lower, std::ptrdiff_t readable,
                      const ColumnWeights& w, const Sample& row, int from, std::uint8_t* out) {
  const int end = VectorColumnsEnd(w, readable, 8);
  const v128_t keep = wasm_f64x2_splat(1 - row.fraction);
  const v128_t take = wasm_f64x2_splat(row.fraction);
  int c = from;
  for (; c + 2 <= end; c += 2) {
    const auto a = static_cast<std::size_t>(c);
    const TwoColumns up = ReadTwoColumns(upper, w.first[a], w.first[a + 1]);
    const TwoColumns down = ReadTwoColumns(lower, w.first[a], w.first[a + 1]);
    // BlendDown: truncation toward zero, then 0..255 by the saturating
    // narrowings.
    v128_t blends[3];
    for (int i = 0; i < 3; ++i)
      blends[i] =
          wasm_f64x2_add(wasm_f64x2_mul(AlongRow(up, w, c, i), keep), wasm_f64x2_mul(take, AlongRow(down, w, c, i)));
    const v128_t values = wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(TruncatedBlends(blends[0], blends[1]),
                                                                          TruncatedBlends(blends[2], blends[2])),
                                                  wasm_i16x8_splat(0));
    wasm_v128_store32_lane(out + 3 * c, values, 0);
    wasm_v128_store16_lane(out + 3 * c + 4, values, 2);
  }
  return c;
}

int BlendAlongRowLanes(const std::uint8_t* row, std::ptrdiff_t readable, const ColumnWeights& w, int from,
                       double* out) {
  const int end = VectorColumnsEnd(w, readable, 8);
  int c = from;
  for (; c + 2 <= end; c += 2) {
    const auto a = static_cast<std::size_t>(c);
    const TwoColumns values = ReadTwoColumns(row, w.first[a], w.first[a + 1]);
    for (int i = 0; i < 3; ++i) wasm_v128_store(out + 3 * c + 2 * i, AlongRow(values, w, c, i));
  }
  return c;
}

}  // namespace kavora::scaling
#endif
