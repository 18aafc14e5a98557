#include "ops/scale_reduction_lanes.h"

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

// Bytes 0-7 are column a's read, 8-15 column b's; 16 picks a zero.
#define KAVORA_TWO_DOUBLES(bytes, i, j) \
  wasm_f64x2_convert_low_i32x4(         \
      wasm_i8x16_shuffle(bytes, wasm_i32x4_splat(0), i, 16, 16, 16, j, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16))

TwoColumns ReadTwoColumns(const std::uint8_t* row, int firstA, int firstB) {
  const v128_t bytes = wasm_v128_load64_lane(row + firstB, wasm_v128_load64_zero(row + firstA), 1);
  return {{KAVORA_TWO_DOUBLES(bytes, 0, 1), KAVORA_TWO_DOUBLES(bytes, 2, 8), KAVORA_TWO_DOUBLES(bytes, 9, 10)},
          {KAVORA_TWO_DOUBLES(bytes, 3, 4), KAVORA_TWO_DOUBLES(bytes, 5, 11), KAVORA_TWO_DOUBLES(bytes, 12, 13)}};
}
#undef KAVORA_TWO_DOUBLES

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
    v128_t whole[3];
    for (int i = 0; i < 3; ++i)
      whole[i] = wasm_i32x4_trunc_sat_f64x2_zero(
          wasm_f64x2_add(wasm_f64x2_mul(AlongRow(up, w, c, i), keep), wasm_f64x2_mul(take, AlongRow(down, w, c, i))));
    const v128_t values =
        wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(wasm_i32x4_shuffle(whole[0], whole[1], 0, 1, 4, 5), whole[2]),
                                wasm_i16x8_splat(0));
    wasm_v128_store32_lane(out + 3 * c, values, 0);
    wasm_v128_store16_lane(out + 3 * c + 4, values, 2);
  }
  return c;
}

}  // namespace kavora::scaling
#endif
