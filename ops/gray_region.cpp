#include "ops/cpu_features.h"
#include "ops/luminance_lanes.h"
#include "ops/point_operations.h"
#include "ops/region_rows.h"
#include "ops/vector_clones.h"

#if KAVORA_X86_VECTORS
#include <immintrin.h>
#endif

namespace kavora {
namespace {

// Every pixel becomes its luminance (30 R + 59 G + 11 B) / 100; the sum is
// at most 25500, so 16 bits hold it and the quotient never exceeds 255.
KAVORA_VECTOR_CLONES void GrayRow(std::uint8_t* __restrict p, int count) {
  for (int i = 0; i < count; ++i) {
    auto sum = static_cast<std::uint16_t>(30 * p[3 * i + 2] + 59 * p[3 * i + 1] + 11 * p[3 * i]);
    auto y = static_cast<std::uint8_t>(sum / 100);
    p[3 * i] = y;
    p[3 * i + 1] = y;
    p[3 * i + 2] = y;
  }
}

#if KAVORA_X86_VECTORS
// GrayRow for sixteen pixels a step with AVX2, eight in each 128-bit lane
// (their 24 bytes read as bytes 0-15 and 8-23): the blue-green pairs and
// the red bytes gathered by byte shuffles, 11 B + 59 G and 30 R summed by
// multiply-adds of bytes, the quotient by 100 a multiply-high by
// ceil(2^22 / 100) and a shift by 6 (exact for every sum up to 25500), the
// bytes tripled by shuffles. Returns the pixels done; the caller does the
// rest.
__attribute__((target("avx2"))) int GrayRowAvx2(std::uint8_t* p, int count) {
  constexpr char z = -128;  // a shuffle entry that gives 0
  // In the lane's first read (bytes 0-15) and second (bytes 8-23).
  const __m256i firstBlueGreen =
      _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, z, z, z, z, z));
  const __m256i secondBlueGreen =
      _mm256_broadcastsi128_si256(_mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, 8, 10, 11, 13, 14));
  const __m256i firstRed = _mm256_broadcastsi128_si256(_mm_setr_epi8(2, z, 5, z, z, z, z, z, z, z, z, z, z, z, z, z));
  const __m256i secondRed =
      _mm256_broadcastsi128_si256(_mm_setr_epi8(z, z, z, z, 0, z, 3, z, 6, z, 9, z, 12, z, 15, z));
  const __m256i blueGreenWeights = _mm256_set1_epi16(static_cast<short>(11 | 59 << 8));
  const __m256i redWeights = _mm256_set1_epi16(30);
  const __m256i reciprocal = _mm256_set1_epi16(static_cast<short>(41944));
  // Byte 2i of the quotients is pixel i's grey: the lane's first 16 bytes
  // out, then its last 8.
  const __m256i tripleFirst =
      _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 0, 0, 2, 2, 2, 4, 4, 4, 6, 6, 6, 8, 8, 8, 10));
  const __m256i tripleLast =
      _mm256_broadcastsi128_si256(_mm_setr_epi8(10, 10, 12, 12, 12, 14, 14, 14, z, z, z, z, z, z, z, z));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    std::uint8_t* step = p + 3 * i;
    const __m256i first =
        _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(step + 24), reinterpret_cast<const __m128i*>(step));
    const __m256i second =
        _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(step + 32), reinterpret_cast<const __m128i*>(step + 8));
    const __m256i blueGreen =
        _mm256_or_si256(_mm256_shuffle_epi8(first, firstBlueGreen), _mm256_shuffle_epi8(second, secondBlueGreen));
    const __m256i red = _mm256_or_si256(_mm256_shuffle_epi8(first, firstRed), _mm256_shuffle_epi8(second, secondRed));
    const __m256i sum =
        _mm256_add_epi16(_mm256_maddubs_epi16(blueGreen, blueGreenWeights), _mm256_maddubs_epi16(red, redWeights));
    const __m256i grey = _mm256_srli_epi16(_mm256_mulhi_epu16(sum, reciprocal), 6);
    const __m256i out16 = _mm256_shuffle_epi8(grey, tripleFirst);
    const __m256i out8 = _mm256_shuffle_epi8(grey, tripleLast);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(step), _mm256_castsi256_si128(out16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(step + 16), _mm256_castsi256_si128(out8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(step + 24), _mm256_extracti128_si256(out16, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(step + 40), _mm256_extracti128_si256(out8, 1));
  }
  return i;
}
#endif

#if KAVORA_WASM_VECTORS
// GrayRow for eight pixels a step; returns the pixels done.
int GrayRowLanes(std::uint8_t* p, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) StoreTripled(p + 3 * i, LuminanceOfEight(p + 3 * i));
  return i;
}
#endif

void GrayRowFastest(std::uint8_t* p, int count) {
#if KAVORA_X86_VECTORS
  if (HasAvx2()) {
    const int done = GrayRowAvx2(p, count);
    GrayRow(p + 3 * done, count - done);
    return;
  }
#elif KAVORA_WASM_VECTORS
  const int done = GrayRowLanes(p, count);
  GrayRow(p + 3 * done, count - done);
  return;
#endif
  GrayRow(p, count);
}

}  // namespace

int GrayRegion(const ImageRegion& region) {
  // About three times an inversion's work per pixel while the rows are in the
  // cache (where memory holds both up, about the same).
  return ForEachRegionRow<RowOrder::kIndependent>(
      region, [](const RegionRow& row) { GrayRowFastest(row.pixels, row.count); }, 3);
}

}  // namespace kavora
