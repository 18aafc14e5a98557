#include "ops/scale_estimate_vbmi.h"

#if KAVORA_X86_VECTORS
#include <immintrin.h>

namespace kavora::scaling {
namespace {

// g++ 12 warns of the lanes its own AVX-512 intrinsics leave undefined on
// purpose (the conversions' unmasked forms); clang has no such warning.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The lanes that receive a permuted byte: byte 0 of each 32-bit value, the
// others zero, so that each byte arrives widened to 32 bits.
constexpr __mmask64 kLowBytes = 0x1111111111111111ULL;

// The blends along one source row of the sixteen values of a run in float:
// keep * P0 + take * P1, P0 picked at the run's offsets in its window and
// P1 three bytes further on.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline __m512 BlendSixteenValues(
    const std::uint8_t* window, __m512i p0Offsets, __m512i p1Offsets, const float* keep, const float* take) {
  const __m512i low = _mm512_loadu_si512(window);
  const __m512i high = _mm512_loadu_si512(window + 64);
  const __m512 p0 = _mm512_cvtepi32_ps(_mm512_maskz_permutex2var_epi8(kLowBytes, low, p0Offsets, high));
  const __m512 p1 = _mm512_cvtepi32_ps(_mm512_maskz_permutex2var_epi8(kLowBytes, low, p1Offsets, high));
  return _mm512_add_ps(_mm512_mul_ps(_mm512_loadu_ps(keep), p0), _mm512_mul_ps(_mm512_loadu_ps(take), p1));
}

// Both passes for the sixteen values of run r from the float estimate
// (keep = 1 - fy, take = fy): each value the truncation of its estimate
// plus the margin, clamped to 255 (the estimate is never negative, all its
// terms being products of non-negative numbers), stored. Returns the
// values (bit i for value i) where the estimate minus the margin gives
// another byte.
__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline unsigned EstimateRun(
    const std::uint8_t* upper, const std::uint8_t* lower, const ColumnWeights& w, std::size_t r, __m512 keep,
    __m512 take, std::uint8_t* out) {
  const std::size_t value = 16 * r;
  const __m512i p0Offsets =
      _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&w.windowOffsets[value])));
  const __m512i p1Offsets = _mm512_add_epi32(p0Offsets, _mm512_set1_epi32(3));
  const int start = w.windowStarts[r];
  const __m512 u = BlendSixteenValues(upper + start, p0Offsets, p1Offsets, &w.keepFloats[value], &w.takeFloats[value]);
  const __m512 l = BlendSixteenValues(lower + start, p0Offsets, p1Offsets, &w.keepFloats[value], &w.takeFloats[value]);
  const __m512 estimate = _mm512_add_ps(_mm512_mul_ps(u, keep), _mm512_mul_ps(take, l));
  const __m512 margin = _mm512_set1_ps(kEstimateMargin);
  const __m512i most = _mm512_set1_epi32(255);
  const __m512i high = _mm512_min_epi32(_mm512_cvttps_epi32(_mm512_add_ps(estimate, margin)), most);
  const __m512i low = _mm512_min_epi32(_mm512_cvttps_epi32(_mm512_sub_ps(estimate, margin)), most);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + value), _mm512_cvtepi32_epi8(high));
  return _mm512_cmpneq_epi32_mask(high, low);
}

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) int EstimateSixteenColumnSteps(
    const std::uint8_t* upper, const std::uint8_t* lower, const ColumnWeights& w, const Sample& sample, int end,
    std::ptrdiff_t readable, RowReducer::Scratch& scratch, std::uint8_t* out, int& pending) {
  const int steps = WindowSteps(w, end, readable);
  const __m512 keep = _mm512_set1_ps(static_cast<float>(1 - sample.fraction));
  const __m512 take = _mm512_set1_ps(static_cast<float>(sample.fraction));
  int* columns = scratch.pendingColumns.data();
  unsigned* values = scratch.pendingValues.data();
  for (int step = 0; step < steps; ++step) {
    const auto r = static_cast<std::size_t>(3 * step);
    PrefetchAhead(upper, lower, w.windowStarts[r], 3);
    const std::uint64_t left = EstimateRun(upper, lower, w, r, keep, take, out) |
                               std::uint64_t{EstimateRun(upper, lower, w, r + 1, keep, take, out)} << 16 |
                               std::uint64_t{EstimateRun(upper, lower, w, r + 2, keep, take, out)} << 32;
    // Noted as two steps of eight columns, without a branch.
    columns[pending] = 16 * step;
    values[pending] = static_cast<unsigned>(left & 0xffffffu);
    pending += (left & 0xffffffu) != 0 ? 1 : 0;
    columns[pending] = 16 * step + 8;
    values[pending] = static_cast<unsigned>(left >> 24);
    pending += (left >> 24) != 0 ? 1 : 0;
  }
  return 16 * steps;
}

#pragma GCC diagnostic pop

}  // namespace kavora::scaling
#endif
