#include "ops/short_filter_lanes.h"

#if KAVORA_WASM_VECTORS
#include <wasm_simd128.h>

namespace kavora {
namespace {

// The division constants of a span, in lanes.
struct Quotients {
  v128_t magic;
  std::uint32_t shift;  // after the multiply-high
  bool identity;
  bool negativeDivisor;
  v128_t offset;
};

// The sums of the taps of the low and the high 8 bytes of 16 bytes.
struct TapSums {
  v128_t low, high;
};

// What the taps' weights allow the kernel to leave out: the multiplies
// where every weight is 1, the signs of the sums where none is negative.
enum class Weights { kAny, kNonNegative, kOnes };

// Taps is the tap count when it is known at compile time (the loop then
// unrolls), else 0. The bytes are widened to 16 bits as they are loaded.
template <int Taps, Weights kWeights>
inline TapSums Sums16(int tapCount, const v128_t* weights, const std::uint8_t* const* starts, std::ptrdiff_t i) {
  auto tap = [&](int t) {
    TapSums values{wasm_u16x8_load8x8(starts[t] + i), wasm_u16x8_load8x8(starts[t] + i + 8)};
    if constexpr (kWeights != Weights::kOnes) {
      values.low = wasm_i16x8_mul(values.low, weights[t]);
      values.high = wasm_i16x8_mul(values.high, weights[t]);
    }
    return values;
  };
  TapSums sum = tap(0);
  const int count = Taps > 0 ? Taps : tapCount;
  for (int t = 1; t < count; ++t) {
    const TapSums values = tap(t);
    sum.low = wasm_i16x8_add(sum.low, values.low);
    sum.high = wasm_i16x8_add(sum.high, values.high);
  }
  return sum;
}

// The high halves of the unsigned 16 x 16-bit products.
inline v128_t MultiplyHigh(v128_t a, v128_t b) {
  return wasm_i8x16_shuffle(wasm_u32x4_extmul_low_u16x8(a, b), wasm_u32x4_extmul_high_u16x8(a, b), 2, 3, 6, 7, 10, 11,
                            14, 15, 18, 19, 22, 23, 26, 27, 30, 31);
}

// sum / divisor + offset for eight sums, saturated to 16 bits (the
// saturation keeps the final clamp to 0..255 unchanged), as the x86 kernel
// takes it: the quotient of |sum| by |divisor| is (|sum| * magic) >> shift,
// the high half of a 16 x 16-bit product when magic fits 16 bits and shift
// is at least 16, given the sign of sum / divisor. Sums of weights that are
// never negative are never negative either.
template <Weights kWeights>
inline v128_t Results8(v128_t sum, const Quotients& q) {
  constexpr bool kSigned = kWeights == Weights::kAny;
  v128_t quotient = kSigned ? wasm_i16x8_abs(sum) : sum;
  if (!q.identity) quotient = wasm_u16x8_shr(MultiplyHigh(quotient, q.magic), q.shift);
  const v128_t zero = wasm_i16x8_splat(0);
  if constexpr (!kSigned)
    return wasm_i16x8_add_sat(q.negativeDivisor ? wasm_i16x8_sub(zero, quotient) : quotient, q.offset);
  v128_t negative = wasm_i16x8_lt(sum, zero);
  if (q.negativeDivisor) negative = wasm_v128_not(negative);
  return wasm_i16x8_add_sat(wasm_v128_bitselect(wasm_i16x8_sub(zero, quotient), quotient, negative), q.offset);
}

template <int Taps, Weights kWeights>
int FilterSpan(int tapCount, const v128_t* weights, const std::uint8_t* const* starts, const Quotients& q,
               std::uint8_t* target, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const TapSums sums = Sums16<Taps, kWeights>(tapCount, weights, starts, i);
    wasm_v128_store(target + i,
                    wasm_u8x16_narrow_i16x8(Results8<kWeights>(sums.low, q), Results8<kWeights>(sums.high, q)));
  }
  return i;
}

// What the span's weights allow (see Weights).
Weights WeightsOf(const ShortFilterSpan& span) {
  bool ones = true;
  bool nonNegative = true;
  for (int t = 0; t < span.tapCount; ++t) {
    ones = ones && span.taps[t].weight == 1;
    nonNegative = nonNegative && span.taps[t].weight >= 0;
  }
  return ones ? Weights::kOnes : nonNegative ? Weights::kNonNegative : Weights::kAny;
}

}  // namespace

int FilterShortSpanLanes(const ShortFilterSpan& span, const std::uint8_t* const* rows, std::ptrdiff_t first,
                         std::uint8_t* target, int n) {
  const std::uint8_t* starts[ShortFilterSpan::kMaximumTaps];
  v128_t weights[ShortFilterSpan::kMaximumTaps];
  for (int t = 0; t < span.tapCount; ++t) {
    starts[t] = rows[span.taps[t].row] + first + span.taps[t].offset;
    weights[t] = wasm_i16x8_splat(span.taps[t].weight);
  }
  const bool identity = span.magic == 1 && span.shift == 0;
  const Quotients q{wasm_i16x8_splat(static_cast<std::int16_t>(span.magic)),
                    identity ? 0u : static_cast<std::uint32_t>(span.shift - 16), identity, span.negativeDivisor,
                    wasm_i16x8_splat(static_cast<std::int16_t>(span.offset))};
  return WithFixedTapCount(span.tapCount, [&](auto taps) {
    constexpr int kTaps = decltype(taps)::value;
    switch (WeightsOf(span)) {
      case Weights::kOnes: return FilterSpan<kTaps, Weights::kOnes>(span.tapCount, weights, starts, q, target, n);
      case Weights::kNonNegative:
        return FilterSpan<kTaps, Weights::kNonNegative>(span.tapCount, weights, starts, q, target, n);
      case Weights::kAny: break;
    }
    return FilterSpan<kTaps, Weights::kAny>(span.tapCount, weights, starts, q, target, n);
  });
}

}  // namespace kavora
#endif
