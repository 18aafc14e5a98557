#include "ops/scale_row_blend_vbmi.h"

#if KAVORA_X86_VECTORS
#include <immintrin.h>

namespace kavora::scaling {

// g++ 12 warns of the lanes its own AVX-512 intrinsics leave undefined on
// purpose (the conversions' unmasked forms); clang has no such warning.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) int BlendAlongRowVbmi(const std::uint8_t* row,
                                                                             const ColumnWeights& w, int end,
                                                                             std::ptrdiff_t readable, double* out) {
  // Byte 0 of each 32-bit lane takes a permuted byte, the others zero, so
  // that each byte arrives widened to 32 bits.
  constexpr __mmask64 kLowBytes = 0x1111111111111111ULL;
  const auto runs = static_cast<std::size_t>(3 * WindowSteps(w, end, readable));
  for (std::size_t r = 0; r < runs; ++r) {
    const std::size_t value = 16 * r;
    const __m512i p0Offsets =
        _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&w.windowOffsets[value])));
    const __m512i p1Offsets = _mm512_add_epi32(p0Offsets, _mm512_set1_epi32(3));
    const std::uint8_t* window = row + w.windowStarts[r];
    const __m512i low = _mm512_loadu_si512(window);
    const __m512i high = _mm512_loadu_si512(window + 64);
    const __m512i p0 = _mm512_maskz_permutex2var_epi8(kLowBytes, low, p0Offsets, high);
    const __m512i p1 = _mm512_maskz_permutex2var_epi8(kLowBytes, low, p1Offsets, high);
    // keep * P0 + take * P1 in double, eight values at a time.
    for (std::size_t half = 0; half < 2; ++half) {
      const std::size_t v = value + 8 * half;
      const __m512d p0Half =
          _mm512_cvtepi32_pd(half == 0 ? _mm512_castsi512_si256(p0) : _mm512_extracti64x4_epi64(p0, 1));
      const __m512d p1Half =
          _mm512_cvtepi32_pd(half == 0 ? _mm512_castsi512_si256(p1) : _mm512_extracti64x4_epi64(p1, 1));
      _mm512_storeu_pd(out + v, _mm512_add_pd(_mm512_mul_pd(_mm512_loadu_pd(&w.keepValues[v]), p0Half),
                                              _mm512_mul_pd(_mm512_loadu_pd(&w.takeValues[v]), p1Half)));
    }
  }
  return 16 * static_cast<int>(runs / 3);
}

#pragma GCC diagnostic pop

}  // namespace kavora::scaling
#endif
