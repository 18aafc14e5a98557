// Doubles to whole numbers in WebAssembly's vectors, where the build has
// them: the floor plus 2^52 holds the integer in the low 32 bits of its
// double, for every floor within 32 bits. Cheaper in the page than the
// saturating conversion, which has to handle every double; truncation
// where the values are never negative, or where negative ones end as 0.
#pragma once

#include "ops/cpu_features.h"

#if KAVORA_WASM_VECTORS
#include <wasm_simd128.h>

namespace kavora {

// The floors of the two doubles in a and the two in b, as four 32-bit
// lanes in that order.
inline v128_t FloorsAsInt32(v128_t a, v128_t b) {
  const v128_t unit = wasm_f64x2_splat(4503599627370496.0);  // 2^52
  return wasm_i32x4_shuffle(wasm_f64x2_add(wasm_f64x2_floor(a), unit), wasm_f64x2_add(wasm_f64x2_floor(b), unit), 0, 2,
                            4, 6);
}

}  // namespace kavora
#endif
