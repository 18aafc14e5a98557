// Where the destination columns and rows of a scale read in the source and
// with which weights, and the blend along a source row in double with AVX2
// that enlargements and reductions share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "ops/cpu_features.h"

#if KAVORA_X86_VECTORS
#include <immintrin.h>
#endif

namespace kavora::scaling {

// One destination column (or row) mapped onto the source axis. Every
// destination position d (j = d - destination / 2) has one: u = j * factor,
// the integer part floor(u) (a whole-number position takes that pixel with
// fraction 0), and the two neighbours at source / 2 + floor(u) and one
// further, each clamped to the source, so that a position at or beyond an
// edge reads the edge pixel and no pixel is black for lying outside.
struct Sample {
  int first = 0;   // source position of P00
  int second = 0;  // of P10: first + 1, or first itself where an edge clamps both
  double fraction = 0;
};

std::vector<Sample> AxisSamples(int destination, int source);

// The fractions of an axis are multiples of 1 / AxisDenominator: the scaled
// position j * 100 / p (p the percentage) lies k / p past a whole pixel, and
// the k share the factor that p has in common with 100. An unscaled axis,
// and one scaled by a factor such as 2 or 4, has whole positions only: 1.
int AxisDenominator(int destination, int source);

// The blend of a pixel channel, ((1 - fx) P00 + fx P10) (1 - fy) + fy
// ((1 - fx) P01 + fx P11), taken in two passes with the same operations:
// first along each source row, H = (1 - fx) P0 + fx P1 for every
// destination column, then down the columns, H_upper (1 - fy) + fy H_lower.
// Per destination column: the byte offsets of the two source pixels read
// and their weights. Where an edge clamps both neighbours onto one pixel,
// that pixel is read twice, keeping both weights.
struct ColumnWeights {
  std::vector<int> first;
  std::vector<int> second;
  std::vector<double> keep;  // 1 - fx
  std::vector<double> take;  // fx
  // The same weights per channel value (three per column), as the vector
  // kernels read them.
  std::vector<double> keepValues;
  std::vector<double> takeValues;
  // Those weights rounded to float, for the estimate of reductions (empty
  // unless asked for).
  std::vector<float> keepFloats;
  std::vector<float> takeFloats;
  // For the kernels with byte permutes (AVX-512 VBMI), where the processor
  // has them: the channel values in runs of sixteen from value 0, as long
  // as each run's P0 and P1 bytes lie within the 128 bytes from its
  // window's start; per run that start (the first offset of its first
  // column), per value the offset of its P0 byte in the window. P1 is three
  // bytes further on, as in the paired columns. Three runs are the values
  // of sixteen columns, the permute kernels' step.
  std::vector<int> windowStarts{};
  std::vector<std::uint8_t> windowOffsets{};
  // The paired columns, whose P1 lies three bytes after P0 (the vector
  // kernels read both in one load): [pairedFrom, pairedTo). The columns
  // before and after are clamped at the edges, onto the first and the last
  // pixel.
  int pairedFrom = 0;
  int pairedTo = 0;
};

// withFloats: also the weights rounded to float.
ColumnWeights MakeColumnWeights(const std::vector<Sample>& columns, bool withFloats);

// The steps of sixteen columns from column 0 (three runs each) whose
// windows the weights hold, within the first `end` columns, and whose
// windows stay inside the `readable` bytes after a row's start.
inline int WindowSteps(const ColumnWeights& w, int end, std::ptrdiff_t readable) {
  int steps = std::min(static_cast<int>(w.windowStarts.size() / 3), end / 16);
  // A step's windows start further on run by run: its last run's is the
  // furthest.
  while (steps > 0 && w.windowStarts[static_cast<std::size_t>(3 * steps - 1)] + 128 > readable) --steps;
  return steps;
}

// The end of the paired columns from pairedFrom whose reads of `reach`
// bytes at their first offset stay within the readable bytes after a row's
// start. Offsets grow with the column, so only the last ones can leave them.
inline int VectorColumnsEnd(const ColumnWeights& w, std::ptrdiff_t readable, int reach) {
  int c = w.pairedTo;
  while (c > w.pairedFrom && w.first[static_cast<std::size_t>(c - 1)] + reach > readable) --c;
  return c;
}

// Whether vector steps run over the paired columns [pairedFrom, end): when
// any of them is within reach, and then from column 0, where the loads of
// the weights lie best. The clamped columns before pairedFrom that the
// steps take in read at offset 0, within the reads of column pairedFrom,
// and get the values of a paired column; the caller writes them again
// after.
inline bool VectorColumnsFromZero(const ColumnWeights& w, int end) { return end > w.pairedFrom; }

// The blend along a source row of channel value k of column c, in double:
// keep[c] * P0[k] + take[c] * P1[k].
inline double BlendAlongRow(const std::uint8_t* row, const ColumnWeights& w, int c, int k) {
  const auto i = static_cast<std::size_t>(c);
  return w.keep[i] * static_cast<double>(row[w.first[i] + k]) + w.take[i] * static_cast<double>(row[w.second[i] + k]);
}

// The blend down a column of two row blends (keep = 1 - fy, take = fy),
// truncated toward zero and clamped to 0..255.
inline std::uint8_t BlendDown(double upper, double lower, double keep, double take) {
  auto v = static_cast<int>(upper * keep + take * lower);
  return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

#if KAVORA_X86_VECTORS
// Asks for `lines` cache lines of both source rows of a reduction from
// kPrefetchAhead bytes past offset. Reading two rows with gaps between the
// reads, the processor's own prefetch falls behind: with this, a reduction
// of the largest picture to a third takes about a fifth less time. A
// prefetch never faults, so an address past the image is harmless (it is
// formed as a number, not as a pointer past the block).
inline constexpr int kPrefetchAhead = 2048;
inline void PrefetchAhead(const std::uint8_t* upper, const std::uint8_t* lower, int offset, int lines) {
  for (const std::uint8_t* row : {upper, lower})
    for (int i = 0; i < lines; ++i)
      _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(row) +
                                                 static_cast<std::uintptr_t>(offset + kPrefetchAhead + 64 * i)),
                   _MM_HINT_T0);
}

// BlendDown for four values with AVX2, truncated toward zero; the caller
// clamps with the saturating packs.
__attribute__((target("avx2"), always_inline)) inline __m128i BlendDownFour(__m256d upper, __m256d lower, __m256d keep,
                                                                            __m256d take) {
  return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(upper, keep), _mm256_mul_pd(take, lower)));
}

// The blends along one source row for values 4i to 4i + 3 (i = 0, 1, 2) of
// the four columns from `first`: BlendAlongRow for four values.
// Each column is a paired one: its eight bytes from its first offset hold P0
// and, three bytes later, P1. The four values come from two
// neighbouring columns, columns i and i + 1, so the vector picks its bytes
// from a pair of their eight-byte reads.
template <int i>
__attribute__((target("avx2"), always_inline)) inline __m256d BlendFourValues(const std::uint8_t* row,
                                                                              const int* first, const double* keep,
                                                                              const double* take) {
  static_assert(i >= 0 && i < 3);
  auto read = [row](int offset) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offset)); };
  const __m128i pair = _mm_unpacklo_epi64(read(first[i]), read(first[i + 1]));
  // Byte i of a pair is byte i of the left column's read, byte 8 + i of the
  // right column's; each value is widened to 32 bits. P1's bytes are three
  // further on (the -128 entries stay negative, so they still give zeros).
  constexpr char a = i == 0 ? 0 : i == 1 ? 1 : 2;
  constexpr char b = i == 0 ? 1 : i == 1 ? 2 : 8;
  constexpr char c = i == 0 ? 2 : i == 1 ? 8 : 9;
  constexpr char d = i == 0 ? 8 : i == 1 ? 9 : 10;
  const __m128i p0Bytes =
      _mm_setr_epi8(a, -128, -128, -128, b, -128, -128, -128, c, -128, -128, -128, d, -128, -128, -128);
  const __m128i p1Bytes = _mm_setr_epi8(a + 3, -128, -128, -128, b + 3, -128, -128, -128, c + 3, -128, -128, -128,
                                        d + 3, -128, -128, -128);
  __m256d p0 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(pair, p0Bytes));
  __m256d p1 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(pair, p1Bytes));
  return _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(keep + 4 * i), p0),
                       _mm256_mul_pd(_mm256_loadu_pd(take + 4 * i), p1));
}

// The blends along one source row for the four columns from `first`:
// twelve channel values, three vectors of four.
__attribute__((target("avx2"), always_inline)) inline void BlendFourColumns(const std::uint8_t* row, const int* first,
                                                                            const double* keep, const double* take,
                                                                            __m256d out[3]) {
  out[0] = BlendFourValues<0>(row, first, keep, take);
  out[1] = BlendFourValues<1>(row, first, keep, take);
  out[2] = BlendFourValues<2>(row, first, keep, take);
}

// A pixel's three channel values in the order that the twelve values of
// four columns take them: (P0 P1 P2 P0), (P1 P2 P0 P1), (P2 P0 P1 P2).
__attribute__((target("avx2"), always_inline)) inline void PixelPattern(const std::uint8_t* pixel, __m256d out[3]) {
  const double p0 = pixel[0], p1 = pixel[1], p2 = pixel[2];
  out[0] = _mm256_setr_pd(p0, p1, p2, p0);
  out[1] = _mm256_setr_pd(p1, p2, p0, p1);
  out[2] = _mm256_setr_pd(p2, p0, p1, p2);
}

// BlendFourColumns for four columns that an edge clamps onto one pixel, so
// that both their reads are it (given as PixelPattern): the same operations.
__attribute__((target("avx2"), always_inline)) inline void BlendFourClampedColumns(const __m256d pixel[3],
                                                                                   const double* keep,
                                                                                   const double* take,
                                                                                   __m256d out[3]) {
  for (int i = 0; i < 3; ++i)
    out[i] = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(keep + 4 * i), pixel[i]),
                           _mm256_mul_pd(_mm256_loadu_pd(take + 4 * i), pixel[i]));
}
#endif

}  // namespace kavora::scaling
