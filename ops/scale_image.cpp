#include "ops/scale_image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "ops/cpu_features.h"
#include "ops/scale_reduction.h"
#include "ops/scale_row_blend_vbmi.h"
#include "ops/scale_samples.h"
#include "ops/vector_clones.h"

#if KAVORA_WASM_VECTORS
#include <wasm_simd128.h>
#endif

namespace kavora {
namespace {

using scaling::AxisDenominator;
using scaling::AxisSamples;
using scaling::BlendAlongRow;
using scaling::BlendDown;
using scaling::ColumnWeights;
using scaling::RowReducer;
using scaling::Sample;
#if KAVORA_X86_VECTORS
using scaling::BlendDownFour;
using scaling::BlendFourColumns;
#endif
using scaling::VectorColumnsEnd;

// The smallest product of the axes' denominators at which reductions try
// the float estimate first: 33 % on both axes (33 * 33) does, 19 % (19 * 19)
// and 50 % (1) do not.
constexpr int kEstimatingDenominator = 400;

// out[3c + k] = BlendAlongRow for columns [from, to), from the source row's
// bytes.
void BlendAlongRowFrom(const std::uint8_t* bytes, const ColumnWeights& w, double* out, int from, int to) {
  for (int c = from; c < to; ++c) {
    for (int k = 0; k < 3; ++k) out[3 * c + k] = BlendAlongRow(bytes, w, c, k);
  }
}

#if KAVORA_X86_VECTORS
// BlendAlongRowFrom for the paired columns, four a step with AVX2 (after
// the steps of sixteen with byte permutes where the processor has them), as
// far as the row's readable bytes allow; returns the column where it
// stopped. The steps start at column 0 (see VectorColumnsFromZero).
__attribute__((target("avx2"))) int BlendAlongRowAvx2(const std::uint8_t* bytes, const ColumnWeights& w,
                                                      std::ptrdiff_t readable, double* out) {
  const int end = VectorColumnsEnd(w, readable, 8);
  if (!VectorColumnsFromZero(w, end)) return w.pairedFrom;
  // With byte permutes, steps of sixteen columns first, as far as they go.
  int c = HasAvx512Vbmi() ? BlendAlongRowVbmi(bytes, w, end, readable, out) : 0;
  for (; c + 4 <= end; c += 4) {
    __m256d v[3];
    BlendFourColumns(bytes, w.first.data() + c, w.keepValues.data() + 3 * c, w.takeValues.data() + 3 * c, v);
    for (int i = 0; i < 3; ++i) _mm256_storeu_pd(out + 3 * c + 4 * i, v[i]);
  }
  return c;
}
#endif

KAVORA_VECTOR_CLONES void BlendDownColumns(const double* __restrict upper, const double* __restrict lower, double keep,
                                           double take, std::uint8_t* __restrict out, int n) {
  for (int e = 0; e < n; ++e) out[e] = BlendDown(upper[e], lower[e], keep, take);
}

// Destination rows that read the same two source rows with their own
// fractions, blended down the columns together so that the blends along
// the source rows are read once for all of them.
constexpr int kRowsTogether = 3;
struct RowRun {
  int count = 0;
  std::uint8_t* out[kRowsTogether] = {};
  double keep[kRowsTogether] = {};  // 1 - fy
  double take[kRowsTogether] = {};  // fy
};

#if KAVORA_X86_VECTORS
// BlendDownColumns for every row of the run, sixteen values a step with
// AVX2: truncation toward zero, then 0..255 by the saturating packs; the
// last values one at a time. The stores go through the cache: stores that
// bypass it, taking turns between rows, were several times slower.
__attribute__((target("avx2"))) void BlendDownRowsAvx2(const double* upper, const double* lower, const RowRun& run,
                                                       int n) {
  __m256d keep[kRowsTogether];
  __m256d take[kRowsTogether];
  for (int r = 0; r < run.count; ++r) {
    keep[r] = _mm256_set1_pd(run.keep[r]);
    take[r] = _mm256_set1_pd(run.take[r]);
  }
  int e = 0;
  for (; e + 16 <= n; e += 16) {
    __m256d u[4];
    __m256d l[4];
    for (int i = 0; i < 4; ++i) {
      u[i] = _mm256_loadu_pd(upper + e + 4 * i);
      l[i] = _mm256_loadu_pd(lower + e + 4 * i);
    }
    for (int r = 0; r < run.count; ++r) {
      __m128i whole[4];
      for (int i = 0; i < 4; ++i) whole[i] = BlendDownFour(u[i], l[i], keep[r], take[r]);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(run.out[r] + e),
                       _mm_packus_epi16(_mm_packus_epi32(whole[0], whole[1]), _mm_packus_epi32(whole[2], whole[3])));
    }
  }
  for (int r = 0; r < run.count; ++r)
    BlendDownColumns(upper + e, lower + e, run.keep[r], run.take[r], run.out[r] + e, n - e);
}
#elif KAVORA_WASM_VECTORS
// BlendDownColumns for every row of the run, sixteen values a step in
// WebAssembly's vectors: truncation toward zero, then 0..255 by the
// saturating narrowings, as the x86 kernel packs them; the last values one
// at a time.
void BlendDownRowsLanes(const double* upper, const double* lower, const RowRun& run, int n) {
  int e = 0;
  for (; e + 16 <= n; e += 16) {
    v128_t u[8];
    v128_t l[8];
    for (int i = 0; i < 8; ++i) {
      u[i] = wasm_v128_load(upper + e + 2 * i);
      l[i] = wasm_v128_load(lower + e + 2 * i);
    }
    for (int r = 0; r < run.count; ++r) {
      const v128_t keep = wasm_f64x2_splat(run.keep[r]);
      const v128_t take = wasm_f64x2_splat(run.take[r]);
      v128_t whole[4];
      for (int i = 0; i < 4; ++i) {
        const v128_t a = wasm_i32x4_trunc_sat_f64x2_zero(
            wasm_f64x2_add(wasm_f64x2_mul(u[2 * i], keep), wasm_f64x2_mul(take, l[2 * i])));
        const v128_t b = wasm_i32x4_trunc_sat_f64x2_zero(
            wasm_f64x2_add(wasm_f64x2_mul(u[2 * i + 1], keep), wasm_f64x2_mul(take, l[2 * i + 1])));
        whole[i] = wasm_i32x4_shuffle(a, b, 0, 1, 4, 5);
      }
      wasm_v128_store(run.out[r] + e, wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(whole[0], whole[1]),
                                                              wasm_i16x8_narrow_i32x4(whole[2], whole[3])));
    }
  }
  for (int r = 0; r < run.count; ++r)
    BlendDownColumns(upper + e, lower + e, run.keep[r], run.take[r], run.out[r] + e, n - e);
}
#endif

// The blends along source rows for one band of destination rows: two rows
// are kept, since neighbouring destination rows mostly read the same pair.
class RowBlends {
 public:
  RowBlends(const PixelCursor& source, const ColumnWeights& weights) : source_(source), weights_(weights) {
    for (Slot& s : slots_) s.blends.resize(3 * weights.first.size());
  }

  // The blends of source row y (from the top), keeping those of keepRow.
  const double* Row(int y, int keepRow) {
    for (Slot& s : slots_)
      if (s.row == y) return s.blends.data();
    Slot& s = slots_[0].row == keepRow ? slots_[1] : slots_[0];
    s.row = y;
    const std::uint8_t* bytes = ImageRow(source_, y);
    int columns = static_cast<int>(weights_.first.size());
    double* out = s.blends.data();
#if KAVORA_X86_VECTORS
    if (HasAvx2()) {
      const std::uint8_t* blockEnd = source_.pixels + static_cast<std::ptrdiff_t>(source_.stride) * source_.height;
      BlendAlongRowFrom(bytes, weights_, out, BlendAlongRowAvx2(bytes, weights_, blockEnd - bytes, out), columns);
      BlendAlongRowFrom(bytes, weights_, out, 0, weights_.pairedFrom);
      return s.blends.data();
    }
#endif
    BlendAlongRowFrom(bytes, weights_, out, 0, columns);
    return s.blends.data();
  }

 private:
  struct Slot {
    int row = -1;
    std::vector<double> blends;
  };
  const PixelCursor& source_;
  const ColumnWeights& weights_;
  Slot slots_[2];
};

// Whether neighbouring destination rows mostly read source rows in common,
// which makes keeping the blends along source rows worth it.
bool RowsShareSources(const std::vector<Sample>& rows) {
  std::size_t shared = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    int a = rows[i - 1].first;
    int b = rows[i].first;
    if (a == b || a + 1 == b || b + 1 == a) ++shared;
  }
  return 2 * shared >= rows.size();
}

// Destination rows [first, last) from the kept blends, bottom row first
// (memory order, as the rows are stored bottom-up); n values a row.
void ScaleRows(const PixelCursor& to, RowBlends& blends, const std::vector<Sample>& rows, int first, int last, int n) {
  auto sample = [&rows](int y) -> const Sample& { return rows[static_cast<std::size_t>(y)]; };
  for (int y = last - 1; y >= first;) {
    const Sample& row = sample(y);
    RowRun run;
    for (; y >= first && sample(y).first == row.first && sample(y).second == row.second && run.count < kRowsTogether;
         --y) {
      run.out[run.count] = ImageRow(to, y);
      run.keep[run.count] = 1 - sample(y).fraction;
      run.take[run.count] = sample(y).fraction;
      ++run.count;
    }
    const double* upper = blends.Row(row.first, row.second);
    const double* lower = blends.Row(row.second, row.first);
#if KAVORA_X86_VECTORS
    if (HasAvx2()) {
      BlendDownRowsAvx2(upper, lower, run, n);
      continue;
    }
#elif KAVORA_WASM_VECTORS
    BlendDownRowsLanes(upper, lower, run, n);
    continue;
#endif
    for (int r = 0; r < run.count; ++r) BlendDownColumns(upper, lower, run.keep[r], run.take[r], run.out[r], n);
  }
}

}  // namespace

int ScaleImage(ImageBlock destination, ImageBlock source) {
  ImagePairLock lock(destination, source);
  if (!lock.Locked()) return 0;
  const PixelCursor& to = lock.Destination();
  const PixelCursor& from = lock.Source();
  if (to.bitsPerPixel == 24 && from.bitsPerPixel == 24 && from.width > 0 && from.height > 0 && to.width > 0 &&
      to.height > 0) {
    std::vector<Sample> columns = AxisSamples(to.width, from.width);
    std::vector<Sample> rows = AxisSamples(to.height, from.height);
    bool keepBlends = RowsShareSources(rows);
    // Exact results are multiples of 1 / (the product of the denominators);
    // where that is small, many are integers, which estimates cannot decide.
    bool estimate = !keepBlends && static_cast<long>(AxisDenominator(to.width, from.width)) *
                                           AxisDenominator(to.height, from.height) >=
                                       kEstimatingDenominator;
    ColumnWeights weights = MakeColumnWeights(columns, estimate);
    int n = 3 * static_cast<int>(weights.first.size());
    // The work per target pixel, in inversions (one-thread times): that of
    // a blend, and more for each source pixel a reduction takes in.
    const long sourcePerTarget =
        static_cast<long>(from.width) * from.height / (static_cast<long>(to.width) * to.height);
    const int passes = 6 + 2 * static_cast<int>(std::min(sourcePerTarget, 1L << 16));
    ParallelRows(
        0, static_cast<int>(rows.size()), static_cast<long>(columns.size()),
        [&](int first, int last) {
          if (keepBlends) {
            RowBlends blends(from, weights);
            ScaleRows(to, blends, rows, first, last, n);
          } else {
            // Bottom row first: memory order, as the rows are stored bottom-up.
            RowReducer reducer(from, weights, estimate);
            for (int y = last - 1; y >= first; --y) reducer.Row(rows[static_cast<std::size_t>(y)], ImageRow(to, y));
          }
        },
        passes);
  }
  return 1;
}

}  // namespace kavora
