#include "ops/short_filter_avx2.h"

#if KAVORA_X86_VECTORS
#include <immintrin.h>

namespace kavora {
namespace {

// Sixteen 16-bit sums of the taps, from 16 bytes at each tap. Taps is the
// tap count when it is known at compile time (the loop then unrolls and
// keeps pointers and weights in registers), else 0.
template <int Taps>
__attribute__((target("avx2"))) inline __m256i Sums16(int tapCount, const __m256i* weights,
                                                      const std::uint8_t* const* starts, std::ptrdiff_t i) {
  __m256i sum = _mm256_setzero_si256();
  int count = Taps > 0 ? Taps : tapCount;
  for (int t = 0; t < count; ++t) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(starts[t] + i));
    sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(_mm256_cvtepu8_epi16(bytes), weights[t]));
  }
  return sum;
}

// sum / divisor + offset for sixteen sums, saturated to 16 bits (the
// saturation keeps the final clamp to 0..255 unchanged): the quotient of
// |sum| by |divisor| is (|sum| * magic) >> shift, taken as the high half of
// a 16 x 16-bit product when magic fits 16 bits and shift is at least 16.
__attribute__((target("avx2"))) inline __m256i Results16(__m256i sum, __m256i magic, __m128i shift, bool identity,
                                                         bool negativeDivisor, __m256i offset) {
  __m256i q = _mm256_abs_epi16(sum);
  if (!identity) q = _mm256_srl_epi16(_mm256_mulhi_epu16(q, magic), shift);
  q = _mm256_sign_epi16(q, sum);
  if (negativeDivisor) q = _mm256_sub_epi16(_mm256_setzero_si256(), q);
  return _mm256_adds_epi16(q, offset);
}

// The division constants of a span, in registers.
struct Quotients {
  __m256i magic;
  __m128i shift;
  bool identity;
  bool negativeDivisor;
  __m256i offset;
};

template <int Taps>
__attribute__((target("avx2"))) int FilterSpan(int tapCount, const __m256i* weights, const std::uint8_t* const* starts,
                                               const Quotients& q, std::uint8_t* target, int n) {
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    __m256i low = Results16(Sums16<Taps>(tapCount, weights, starts, i), q.magic, q.shift, q.identity,
                            q.negativeDivisor, q.offset);
    __m256i high = Results16(Sums16<Taps>(tapCount, weights, starts, i + 16), q.magic, q.shift, q.identity,
                             q.negativeDivisor, q.offset);
    // packus works within 128-bit lanes; put the quarters back in order.
    __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), packed);
  }
  return i;
}

}  // namespace

__attribute__((target("avx2"))) int FilterShortSpanAvx2(const ShortFilterSpan& span, const std::uint8_t* const* rows,
                                                        std::ptrdiff_t first, std::uint8_t* target, int n) {
  const std::uint8_t* starts[ShortFilterSpan::kMaximumTaps];
  __m256i weights[ShortFilterSpan::kMaximumTaps];
  for (int t = 0; t < span.tapCount; ++t) {
    starts[t] = rows[span.taps[t].row] + first + span.taps[t].offset;
    weights[t] = _mm256_set1_epi16(span.taps[t].weight);
  }
  Quotients q;
  q.identity = span.magic == 1 && span.shift == 0;
  q.magic = _mm256_set1_epi16(static_cast<std::int16_t>(span.magic));
  q.shift = _mm_cvtsi32_si128(q.identity ? 0 : span.shift - 16);
  q.negativeDivisor = span.negativeDivisor;
  q.offset = _mm256_set1_epi16(static_cast<std::int16_t>(span.offset));
  return WithFixedTapCount(span.tapCount, [&](auto taps) {
    return FilterSpan<decltype(taps)::value>(span.tapCount, weights, starts, q, target, n);
  });
}

}  // namespace kavora
#endif
