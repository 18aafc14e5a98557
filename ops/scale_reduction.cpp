#include "ops/scale_reduction.h"

#include <algorithm>
#include <cstring>

#include "ops/cpu_features.h"
#include "ops/scale_estimate_vbmi.h"
#include "ops/scale_reduction_lanes.h"

// A reduction computes each value at once from its four source pixels in
// double, the operations of ScaleValue in its order. A row takes one of
// these routes:
//  1. Estimated in float: the estimate decides a value unless it lies
//     within a proven bound of an integer from 1 to 255 (where its
//     truncation depends on the last bits of the double computation). With
//     AVX-512 byte permutes, sixteen columns a step (scale_estimate_vbmi.h)
//     as far as the row's windows fit (factors up to about 8) and stay
//     inside the readable bytes; from there, or from column 0 without them,
//     eight columns a step with AVX2. Both read ahead (PrefetchAhead).
//  2. The values route 1 left undecided, computed again in double after the
//     row by groups of four, or all eight columns of a step where more than
//     two of its six groups are left.
//  3. Straight to double, four columns a step, where the estimate does not
//     pay: small denominators, where exact results are often integers (even
//     areas, factors such as 50 %, see AxisDenominator; the caller leaves
//     the estimate out); the rows after two rows in a row where more than a
//     quarter of the steps had values left, more of them each time that
//     happens again; rows clamped onto one source row.
//  4. The last columns four a step in double, the last step overlapping the
//     one before.
//  5. The columns clamped at the edges (both neighbours one pixel) four a
//     step from that pixel.
//  6. The columns whose reads would leave the readable bytes, one value at a
//     time.
// In the web page's build (WebAssembly's vectors) the paired columns go
// straight to double two a step (scale_reduction_lanes.h), the others one
// value at a time.
// The tests that compare every route with the plain per-pixel form:
// in tests/ops/fast_paths_test.cpp (FastPaths)
//   ScaleImageMatchesTheSlowFormUpDownAndAtTheBlockEnd: sizes and factors
//     that reach each route, on one thread and on several;
//   ScaleImageReductionsMatchTheSlowFormWhereEstimatesCannotDecide: routes
//     1 to 3, rows going straight to double and back, the sixteen-column
//     steps up to the factor where their windows no longer fit and short of
//     the block end, the eight-column steps after them;
// in tests/ops/resize_test.cpp (ScaleImage)
//   MatchesReferenceOnRandomSizes: small and odd sizes, most columns near
//     an edge (routes 4 to 6);
//   AnEvenPictureStaysEvenToItsEdges, ReductionBeyondHundredToOneKeepsTheAxis.

namespace kavora::scaling {
namespace {

// Both passes for channel value k of column c, one value: the blends along
// the upper and the lower source row and down the column.
std::uint8_t ScaleValue(const std::uint8_t* upper, const std::uint8_t* lower, const ColumnWeights& w,
                        const Sample& row, int c, int k) {
  return BlendDown(BlendAlongRow(upper, w, c, k), BlendAlongRow(lower, w, c, k), 1 - row.fraction, row.fraction);
}

// Both passes for the columns [first, last) of one destination row, one
// value at a time.
void ScaleColumns(const PixelCursor& from, const ColumnWeights& w, const Sample& row, std::uint8_t* out, int first,
                  int last) {
  const std::uint8_t* upper = ImageRow(from, row.first);
  const std::uint8_t* lower = ImageRow(from, row.second);
  for (int c = first; c < last; ++c)
    for (int k = 0; k < 3; ++k) out[3 * c + k] = ScaleValue(upper, lower, w, row, c, k);
}

#if KAVORA_X86_VECTORS
// Both passes for values 4i to 4i + 3 (i = 0, 1, 2) of the four columns from
// c, in double with AVX2: the blends along both source rows and down the
// columns (keep = 1 - fy, take = fy), then truncation toward zero and 0..255
// by the saturating packs.
template <int i>
__attribute__((target("avx2"), always_inline)) inline void ScaleFourValues(const std::uint8_t* upper,
                                                                           const std::uint8_t* lower,
                                                                           const ColumnWeights& w, int c, __m256d keep,
                                                                           __m256d take, std::uint8_t* out) {
  __m256d u = BlendFourValues<i>(upper, w.first.data() + c, w.keepValues.data() + 3 * c, w.takeValues.data() + 3 * c);
  __m256d l = BlendFourValues<i>(lower, w.first.data() + c, w.keepValues.data() + 3 * c, w.takeValues.data() + 3 * c);
  __m128i whole = BlendDownFour(u, l, keep, take);
  __m128i words = _mm_packus_epi32(whole, whole);
  std::int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
  std::memcpy(out + 3 * c + 4 * i, &bytes, 4);
}

// The blends down the columns of twelve values (keep = 1 - fy, take = fy)
// from their blends along the upper and lower source rows, truncated and
// clamped, stored at out.
__attribute__((target("avx2"), always_inline)) inline void BlendDownTwelve(const __m256d upper[3],
                                                                           const __m256d lower[3], __m256d keep,
                                                                           __m256d take, std::uint8_t* out) {
  __m128i whole[3];
  for (int i = 0; i < 3; ++i) whole[i] = BlendDownFour(upper[i], lower[i], keep, take);
  __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(whole[0], whole[1]), _mm_packus_epi32(whole[2], whole[2]));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
  std::int32_t last = _mm_extract_epi32(bytes, 2);
  std::memcpy(out + 8, &last, 4);
}

// ScaleFourValues for all twelve values of the four columns from c.
__attribute__((target("avx2"), always_inline)) inline void ScaleFourColumns(const std::uint8_t* upper,
                                                                            const std::uint8_t* lower,
                                                                            const ColumnWeights& w, int c,
                                                                            __m256d keep, __m256d take,
                                                                            std::uint8_t* out) {
  __m256d u[3];
  __m256d l[3];
  BlendFourColumns(upper, w.first.data() + c, w.keepValues.data() + 3 * c, w.takeValues.data() + 3 * c, u);
  BlendFourColumns(lower, w.first.data() + c, w.keepValues.data() + 3 * c, w.takeValues.data() + 3 * c, l);
  BlendDownTwelve(u, l, keep, take, out + 3 * c);
}

// ScaleFourColumns for the four columns from c, which an edge clamps onto
// one pixel, from that pixel of the upper and the lower row (as
// PixelPattern).
__attribute__((target("avx2"), always_inline)) inline void ScaleFourClampedColumns(const __m256d upperPixel[3],
                                                                                   const __m256d lowerPixel[3],
                                                                                   const ColumnWeights& w, int c,
                                                                                   __m256d keep, __m256d take,
                                                                                   std::uint8_t* out) {
  __m256d u[3];
  __m256d l[3];
  BlendFourClampedColumns(upperPixel, w.keepValues.data() + 3 * c, w.takeValues.data() + 3 * c, u);
  BlendFourClampedColumns(lowerPixel, w.keepValues.data() + 3 * c, w.takeValues.data() + 3 * c, l);
  BlendDownTwelve(u, l, keep, take, out + 3 * c);
}

// Columns [from, to), which an edge clamps onto one pixel, four a step in
// double with AVX2 (none where they are fewer than four or do not all read
// the same pixel); returns the column where it stopped.
__attribute__((target("avx2"))) int ScaleClampedColumnsAvx2(const std::uint8_t* upper, const std::uint8_t* lower,
                                                            const ColumnWeights& w, const Sample& row, int from,
                                                            int to, std::uint8_t* out) {
  const int* first = w.first.data();
  if (to - from < 4 || first[from] != first[to - 1]) return from;
  __m256d upperPixel[3];
  __m256d lowerPixel[3];
  PixelPattern(upper + first[from], upperPixel);
  PixelPattern(lower + first[from], lowerPixel);
  const __m256d keep = _mm256_set1_pd(1 - row.fraction);
  const __m256d take = _mm256_set1_pd(row.fraction);
  int c = from;
  for (; c + 4 <= to; c += 4) ScaleFourClampedColumns(upperPixel, lowerPixel, w, c, keep, take, out);
  // The last columns by a step that overlaps the one before.
  if (c < to) ScaleFourClampedColumns(upperPixel, lowerPixel, w, to - 4, keep, take, out);
  return to;
}

// The blends along one source row for the eight columns from c in float:
// twenty-four values in the order of the bytes, three vectors of eight. Each
// 128-bit lane takes its four values from two columns' eight-byte reads, put
// side by side by blending broadcasts of the reads.
__attribute__((target("avx2"), always_inline)) inline void BlendEightColumnsInFloat(const std::uint8_t* row,
                                                                                    const ColumnWeights& w, int c,
                                                                                    __m256 out[3]) {
  const int* first = w.first.data() + c;
  __m256i read[8];
  for (int i = 0; i < 8; ++i) {
    long long bytes = 0;
    std::memcpy(&bytes, row + first[i], 8);
    read[i] = _mm256_set1_epi64x(bytes);
  }
  // Lanes (0, 1 | 1, 2), (2, 3 | 4, 5) and (5, 6 | 6, 7) by column.
  const __m256i pairs[3] = {
      _mm256_blend_epi32(_mm256_blend_epi32(read[0], read[1], 0x3c), read[2], 0xc0),
      _mm256_blend_epi32(_mm256_blend_epi32(_mm256_blend_epi32(read[2], read[3], 0x0c), read[4], 0x30), read[5], 0xc0),
      _mm256_blend_epi32(_mm256_blend_epi32(read[5], read[6], 0x3c), read[7], 0xc0)};
  // Byte i of a lane is byte i of the left column's read, byte 8 + i of the
  // right column's; each value is widened to 32 bits.
  const __m256i p0Bytes[3] = {
      _mm256_setr_epi8(0, -128, -128, -128, 1, -128, -128, -128, 2, -128, -128, -128, 8, -128, -128, -128, 1, -128,
                       -128, -128, 2, -128, -128, -128, 8, -128, -128, -128, 9, -128, -128, -128),
      _mm256_setr_epi8(2, -128, -128, -128, 8, -128, -128, -128, 9, -128, -128, -128, 10, -128, -128, -128, 0, -128,
                       -128, -128, 1, -128, -128, -128, 2, -128, -128, -128, 8, -128, -128, -128),
      _mm256_setr_epi8(1, -128, -128, -128, 2, -128, -128, -128, 8, -128, -128, -128, 9, -128, -128, -128, 2, -128,
                       -128, -128, 8, -128, -128, -128, 9, -128, -128, -128, 10, -128, -128, -128)};
  const __m256i three = _mm256_set1_epi8(3);
  for (int i = 0; i < 3; ++i) {
    __m256 p0 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(pairs[i], p0Bytes[i]));
    __m256 p1 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(pairs[i], _mm256_add_epi8(p0Bytes[i], three)));
    out[i] = _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(w.keepFloats.data() + (3 * c + 8 * i)), p0),
                           _mm256_mul_ps(_mm256_loadu_ps(w.takeFloats.data() + (3 * c + 8 * i)), p1));
  }
}

// Twenty-four values of 32 bits, in three vectors, as bytes in order (the
// first 24 bytes), truncated to 0..255 by the saturating packs. After the
// packs the lanes hold four bytes of vector 0, 1, 2, 2, then the other four
// of each; the permutation puts them in order.
__attribute__((target("avx2"), always_inline)) inline __m256i PackTwentyFour(const __m256i whole[3]) {
  return _mm256_permutevar8x32_epi32(_mm256_packus_epi16(_mm256_packus_epi32(whole[0], whole[1]),
                                                         _mm256_packus_epi32(whole[2], whole[2])),
                                     _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// Both passes for the eight columns from c from the float estimate (keep =
// 1 - fy, take = fy, rounded to float): each value is the truncation of its
// estimate plus the margin, clamped, stored. Returns the values (bit i for
// value i) where the estimate minus the margin gives another byte: there the
// interval holds an integer from 1 to 255 and the truncation of the double
// value is not known (at or below 0 and from 256 on, the clamps decide).
__attribute__((target("avx2"), always_inline)) inline unsigned EstimateEightColumns(const std::uint8_t* upper,
                                                                                    const std::uint8_t* lower,
                                                                                    const ColumnWeights& w, int c,
                                                                                    __m256 keep, __m256 take,
                                                                                    std::uint8_t* out) {
  const __m256 margin = _mm256_set1_ps(kEstimateMargin);
  __m256 u[3];
  __m256 l[3];
  BlendEightColumnsInFloat(upper, w, c, u);
  BlendEightColumnsInFloat(lower, w, c, l);
  __m256i high[3];
  __m256i low[3];
  for (int i = 0; i < 3; ++i) {
    __m256 estimate = _mm256_add_ps(_mm256_mul_ps(u[i], keep), _mm256_mul_ps(take, l[i]));
    high[i] = _mm256_cvttps_epi32(_mm256_add_ps(estimate, margin));
    low[i] = _mm256_cvttps_epi32(_mm256_sub_ps(estimate, margin));
  }
  // Where both ends of the interval give the same byte, truncated and
  // clamped, so does the double value inside it.
  const __m256i bytes = PackTwentyFour(high);
  const auto same = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, PackTwentyFour(low))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * c), _mm256_castsi256_si128(bytes));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * c + 16), _mm256_extracti128_si256(bytes, 1));
  return ~same & 0xffffffu;
}

// Steps [first, steps) of the row estimated and stored; the steps with
// values left are noted without a branch (one would be mispredicted often),
// after the `pending` noted before. Returns how many are noted in all.
__attribute__((target("avx2"))) int EstimateSteps(const std::uint8_t* upper, const std::uint8_t* lower,
                                                  const ColumnWeights& w, const Sample& sample, int first, int steps,
                                                  int pending, RowReducer::Scratch& scratch, std::uint8_t* out) {
  const __m256 keep = _mm256_set1_ps(static_cast<float>(1 - sample.fraction));
  const __m256 take = _mm256_set1_ps(static_cast<float>(sample.fraction));
  int* columns = scratch.pendingColumns.data();
  unsigned* values = scratch.pendingValues.data();
  for (int step = first; step < steps; ++step) {
    PrefetchAhead(upper, lower, w.first[static_cast<std::size_t>(8 * step)], 2);
    unsigned left = EstimateEightColumns(upper, lower, w, 8 * step, keep, take, out);
    columns[pending] = 8 * step;
    values[pending] = left;
    pending += left != 0 ? 1 : 0;
  }
  return pending;
}

// The noted steps computed again in double: by groups of four values, or
// whole where more than two of the six groups have values left. The lists
// are made without branches, then worked through.
__attribute__((target("avx2"))) void SettleSteps(const std::uint8_t* upper, const std::uint8_t* lower,
                                                 const ColumnWeights& w, int pending, __m256d keep, __m256d take,
                                                 RowReducer::Scratch& scratch, std::uint8_t* out) {
  const int* pendingColumns = scratch.pendingColumns.data();
  const unsigned* pendingValues = scratch.pendingValues.data();
  int* groups = scratch.groups.data();
  int* wholes = scratch.wholes.data();
  int groupCount = 0;
  int wholeCount = 0;
  for (int p = 0; p < pending; ++p) {
    int c = pendingColumns[p];
    unsigned left = pendingValues[p];
    unsigned leftGroups = 0;
    for (int g = 0; g < 6; ++g) leftGroups |= (left >> (4 * g) & 15u) != 0 ? 1u << g : 0;
    unsigned whole = __builtin_popcount(leftGroups) > 2 ? 1 : 0;
    wholes[wholeCount] = c;
    wholeCount += static_cast<int>(whole);
    leftGroups &= whole - 1;
    for (int g = 0; g < 6; ++g) {
      groups[groupCount] = 8 * c + g;
      groupCount += static_cast<int>(leftGroups >> g & 1u);
    }
  }
  for (int i = 0; i < wholeCount; ++i) {
    ScaleFourColumns(upper, lower, w, wholes[i], keep, take, out);
    ScaleFourColumns(upper, lower, w, wholes[i] + 4, keep, take, out);
  }
  for (int i = 0; i < groupCount; ++i) {
    int c = groups[i] / 8;
    int g = groups[i] % 8;
    int first = c + 4 * (g / 3);
    switch (g % 3) {
      case 0: ScaleFourValues<0>(upper, lower, w, first, keep, take, out); break;
      case 1: ScaleFourValues<1>(upper, lower, w, first, keep, take, out); break;
      default: ScaleFourValues<2>(upper, lower, w, first, keep, take, out);
    }
  }
}

constexpr int kLongestExactRun = 64;

// Whether this row estimates; if not, one row fewer goes straight to double.
bool EstimatesRow(RowReducer::Scratch& scratch) {
  if (scratch.exactRows == 0) return true;
  --scratch.exactRows;
  return false;
}

// Whether the next rows go straight to double, after a row whose steps had
// values left in `pending` of `steps`.
void Pace(RowReducer::Scratch& scratch, int pending, int steps) {
  bool crowded = 4 * pending > steps;
  if (crowded && scratch.lastRowCrowded) {
    scratch.exactRows = scratch.nextExactRows;
    scratch.nextExactRows = std::min(2 * scratch.nextExactRows, kLongestExactRun);
  } else if (!crowded) {
    scratch.nextExactRows = 1;
  }
  scratch.lastRowCrowded = crowded;
}

// The paired columns of the row with AVX2, estimating if `estimate`;
// returns the column where it stopped. The steps start at column 0 (see
// VectorColumnsFromZero).
__attribute__((target("avx2"))) int ReduceRowAvx2(const PixelCursor& from, const ColumnWeights& w,
                                                  const Sample& sample, bool estimate, RowReducer::Scratch& scratch,
                                                  std::uint8_t* out) {
  const std::uint8_t* upper = ImageRow(from, sample.first);
  const std::uint8_t* lower = ImageRow(from, sample.second);
  const std::uint8_t* blockEnd = from.pixels + static_cast<std::ptrdiff_t>(from.stride) * from.height;
  const std::ptrdiff_t readable = blockEnd - std::max(upper, lower);
  const int end = VectorColumnsEnd(w, readable, 8);
  if (!VectorColumnsFromZero(w, end)) return w.pairedFrom;
  const __m256d keep = _mm256_set1_pd(1 - sample.fraction);
  const __m256d take = _mm256_set1_pd(sample.fraction);
  int c = 0;
  // A row clamped onto one source row has exact values in steps of 1 / (the
  // columns' denominator) alone, many of them integers: it goes straight to
  // double, leaving the pacing alone.
  if (estimate && sample.first != sample.second && EstimatesRow(scratch)) {
    const int steps = end / 8;
    int pending = 0;
    const int first =
        HasAvx512Vbmi() ? EstimateSixteenColumnSteps(upper, lower, w, sample, end, readable, scratch, out, pending) / 8
                        : 0;
    pending = EstimateSteps(upper, lower, w, sample, first, steps, pending, scratch, out);
    Pace(scratch, pending, steps);
    SettleSteps(upper, lower, w, pending, keep, take, scratch, out);
    c = 8 * steps;
  }
  for (; c + 4 <= end; c += 4) ScaleFourColumns(upper, lower, w, c, keep, take, out);
  // The last columns by a step that overlaps the one before, which writes
  // the same values again.
  if (c == end || end < 4) return c;
  ScaleFourColumns(upper, lower, w, end - 4, keep, take, out);
  return end;
}
#endif

}  // namespace

RowReducer::RowReducer(const PixelCursor& source, const ColumnWeights& weights, bool estimate)
    : source_(source), weights_(weights), estimate_(estimate && HasAvx2()) {
  if (estimate_) {
    std::size_t steps = weights.first.size() / 8;
    scratch_.pendingColumns.resize(steps);
    scratch_.pendingValues.resize(steps);
    scratch_.groups.resize(6 * steps);
    scratch_.wholes.resize(steps);
  }
}

void RowReducer::Row(const Sample& sample, std::uint8_t* out) {
  int columns = static_cast<int>(weights_.first.size());
#if KAVORA_X86_VECTORS
  if (HasAvx2()) {
    // The paired columns, then those clamped onto the first pixel (after, as
    // the steps over the paired ones may have taken some in) and onto the
    // last.
    const std::uint8_t* upper = ImageRow(source_, sample.first);
    const std::uint8_t* lower = ImageRow(source_, sample.second);
    const int pairedFrom = weights_.pairedFrom;
    const int pairedTo = weights_.pairedTo;
    ScaleColumns(source_, weights_, sample, out, ReduceRowAvx2(source_, weights_, sample, estimate_, scratch_, out),
                 pairedTo);
    ScaleColumns(source_, weights_, sample, out,
                 ScaleClampedColumnsAvx2(upper, lower, weights_, sample, 0, pairedFrom, out), pairedFrom);
    ScaleColumns(source_, weights_, sample, out,
                 ScaleClampedColumnsAvx2(upper, lower, weights_, sample, pairedTo, columns, out), columns);
    return;
  }
#elif KAVORA_WASM_VECTORS
  // The columns clamped onto the first pixel, the paired ones two a step,
  // then the rest.
  const std::uint8_t* upper = ImageRow(source_, sample.first);
  const std::uint8_t* lower = ImageRow(source_, sample.second);
  const std::uint8_t* blockEnd = source_.pixels + static_cast<std::ptrdiff_t>(source_.stride) * source_.height;
  ScaleColumns(source_, weights_, sample, out, 0, weights_.pairedFrom);
  ScaleColumns(source_, weights_, sample, out,
               ScaleColumnsLanes(upper, lower, blockEnd - std::max(upper, lower), weights_, sample,
                                 weights_.pairedFrom, out),
               columns);
  return;
#endif
  ScaleColumns(source_, weights_, sample, out, 0, columns);
}

}  // namespace kavora::scaling
