#include "ops/scale_image.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "ops/cpu_features.h"
#include "ops/vector_clones.h"

namespace kavora {
namespace {

// One destination column (or row) mapped onto the source axis.
struct Sample {
  int first = 0;        // source position of P00, or -1 when the sample is black
  bool second = false;  // whether the neighbour at first + 1 exists
  double fraction = 0;
};

// The axis factor: source pixels per destination pixel, from the integer
// percentage; 0 and 100 mean the axis is not scaled.
double AxisFactor(int destination, int source) {
  auto percentage = static_cast<int>(static_cast<double>(destination) / source * 100);
  return percentage == 0 || percentage == 100 ? 1.0 : 100.0 / percentage;
}

std::vector<Sample> AxisSamples(int destination, int source) {
  double factor = AxisFactor(destination, source);
  int halfSource = source / 2;
  int halfDestination = destination / 2;
  std::vector<Sample> samples(static_cast<std::size_t>(2 * halfDestination));
  for (int j = -halfDestination; j < halfDestination; ++j) {
    double u = j * factor;
    auto whole = static_cast<int>(u <= 0 ? u - 1 : u);
    Sample& s = samples[static_cast<std::size_t>(j + halfDestination)];
    s.fraction = u - whole;
    if (whole >= -halfSource && whole < halfSource) {
      s.first = halfSource + whole;
      s.second = s.first + 1 < source;
    } else {
      s.first = -1;
    }
  }
  return samples;
}

// The blend of a pixel channel, ((1 - fx) P00 + fx P10) (1 - fy) + fy
// ((1 - fx) P01 + fx P11), taken in two passes with the same operations:
// first along each source row, H = (1 - fx) P0 + fx P1 for every
// destination column, then down the columns, H_upper (1 - fy) + fy H_lower.
// Per visited destination column: the byte offsets of the two source pixels
// read and their weights. A missing neighbour counts as 0, and fx * 0 adds
// the same +0 as 0 * P, so it is given weight 0 (the plain code reads P0
// again, the vector code the three bytes after P0); a black sample has both
// weights 0.
struct ColumnWeights {
  std::vector<int> first;
  std::vector<int> second;
  std::vector<double> keep;  // 1 - fx
  std::vector<double> take;  // fx
  // The same weights per channel value (three per column), as the vector
  // kernels read them.
  std::vector<double> keepValues;
  std::vector<double> takeValues;
  int largestOffset = 0;
};

// The columns [0, result) of the first n whose reads of `reach` bytes at
// their first offset stay within the readable bytes after a row's start.
// Offsets grow with the column except for black columns (offset 0), so the
// safe columns are those before the first unsafe one.
int SafeColumns(const ColumnWeights& w, int n, std::ptrdiff_t readable, int reach) {
  if (w.largestOffset + reach <= readable) return n;
  int c = 0;
  while (c < n && w.first[c] + reach <= readable) ++c;
  return c;
}

ColumnWeights MakeColumnWeights(const std::vector<Sample>& columns) {
  std::size_t n = columns.size();
  ColumnWeights w{std::vector<int>(n),    std::vector<int>(n),        std::vector<double>(n),
                  std::vector<double>(n), std::vector<double>(3 * n), std::vector<double>(3 * n)};
  for (std::size_t c = 0; c < n; ++c) {
    const Sample& s = columns[c];
    bool black = s.first < 0;
    w.first[c] = black ? 0 : 3 * s.first;
    w.second[c] = black || !s.second ? w.first[c] : 3 * s.first + 3;
    w.keep[c] = black ? 0 : 1 - s.fraction;
    w.take[c] = black || !s.second ? 0 : s.fraction;
    for (std::size_t k = 0; k < 3; ++k) {
      w.keepValues[3 * c + k] = w.keep[c];
      w.takeValues[3 * c + k] = w.take[c];
    }
    w.largestOffset = std::max({w.largestOffset, w.first[c], w.second[c]});
  }
  return w;
}

// out[3c + k] = keep[c] * P0[k] + take[c] * P1[k] for columns [from, n),
// from the source row's bytes.
void BlendAlongRowFrom(const std::uint8_t* bytes, const ColumnWeights& w, double* out, int from, int n) {
  for (int c = from; c < n; ++c) {
    const std::uint8_t* p0 = bytes + w.first[c];
    const std::uint8_t* p1 = bytes + w.second[c];
    for (int k = 0; k < 3; ++k)
      out[3 * c + k] = w.keep[c] * static_cast<double>(p0[k]) + w.take[c] * static_cast<double>(p1[k]);
  }
}

// The blends along one source row for the four columns from `first`
// (twelve channel values, three vectors of four), the same operations as
// BlendAlongRowFrom. Each column's eight bytes from its first offset hold
// P0 and, three bytes later, P1 (or a pixel whose weight is 0). The four
// values of a vector come from two neighbouring columns, so each vector
// picks its bytes from a pair of those eight-byte reads.
__attribute__((target("avx2"))) inline void BlendFourColumns(const std::uint8_t* row, const int* first,
                                                             const double* keep, const double* take, __m256d out[3]) {
  auto read = [row](int offset) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offset)); };
  const __m128i q0 = read(first[0]);
  const __m128i q1 = read(first[1]);
  const __m128i q2 = read(first[2]);
  const __m128i q3 = read(first[3]);
  const __m128i pairs[3] = {_mm_unpacklo_epi64(q0, q1), _mm_unpacklo_epi64(q1, q2), _mm_unpacklo_epi64(q2, q3)};
  // Byte i of a pair is byte i of the left column's read, byte 8 + i of the
  // right column's; each value is widened to 32 bits.
  const __m128i p0Bytes[3] = {
      _mm_setr_epi8(0, -128, -128, -128, 1, -128, -128, -128, 2, -128, -128, -128, 8, -128, -128, -128),
      _mm_setr_epi8(1, -128, -128, -128, 2, -128, -128, -128, 8, -128, -128, -128, 9, -128, -128, -128),
      _mm_setr_epi8(2, -128, -128, -128, 8, -128, -128, -128, 9, -128, -128, -128, 10, -128, -128, -128)};
  const __m128i three = _mm_set1_epi8(3);
  for (int i = 0; i < 3; ++i) {
    __m256d p0 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(pairs[i], p0Bytes[i]));
    // Adding 3 keeps the -128 entries negative, so they still give zeros.
    __m256d p1 = _mm256_cvtepi32_pd(_mm_shuffle_epi8(pairs[i], _mm_add_epi8(p0Bytes[i], three)));
    out[i] = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(keep + 4 * i), p0),
                           _mm256_mul_pd(_mm256_loadu_pd(take + 4 * i), p1));
  }
}

// BlendAlongRowFrom for the first columns, four a step with AVX2, as far
// as the row's readable bytes allow; returns the column where it stopped.
__attribute__((target("avx2"))) int BlendAlongRowAvx2(const std::uint8_t* bytes, const ColumnWeights& w,
                                                      std::ptrdiff_t readable, double* out) {
  const int safe = SafeColumns(w, static_cast<int>(w.first.size()), readable, 8);
  int c = 0;
  for (; c + 4 <= safe; c += 4) {
    __m256d v[3];
    BlendFourColumns(bytes, &w.first[c], &w.keepValues[3 * c], &w.takeValues[3 * c], v);
    for (int i = 0; i < 3; ++i) _mm256_storeu_pd(out + 3 * c + 4 * i, v[i]);
  }
  return c;
}

KAVORA_VECTOR_CLONES void BlendDownColumns(const double* __restrict upper, const double* __restrict lower, double keep,
                                           double take, std::uint8_t* __restrict out, int n) {
  for (int e = 0; e < n; ++e) {
    auto v = static_cast<int>(upper[e] * keep + take * lower[e]);
    out[e] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  }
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
      for (int i = 0; i < 4; ++i)
        whole[i] = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(u[i], keep[r]), _mm256_mul_pd(take[r], l[i])));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(run.out[r] + e),
                       _mm_packus_epi16(_mm_packus_epi32(whole[0], whole[1]), _mm_packus_epi32(whole[2], whole[3])));
    }
  }
  for (int r = 0; r < run.count; ++r)
    BlendDownColumns(upper + e, lower + e, run.keep[r], run.take[r], run.out[r] + e, n - e);
}

// The blends along source rows for one band of destination rows: two rows
// are kept, since neighbouring destination rows mostly read the same pair.
class RowBlends {
 public:
  // zeros: the blends of a missing row, shared by the bands.
  RowBlends(const PixelCursor& source, const ColumnWeights& weights, const std::vector<double>& zeros)
      : source_(source), weights_(weights), zeros_(zeros) {
    for (Slot& s : slots_) s.blends.resize(3 * weights.first.size());
  }

  // The blends of source row y (from the top); zeros for y = -1.
  const double* Row(int y, int keepRow) {
    if (y < 0) return zeros_.data();
    for (Slot& s : slots_)
      if (s.row == y) return s.blends.data();
    Slot& s = slots_[0].row == keepRow ? slots_[1] : slots_[0];
    s.row = y;
    const std::uint8_t* bytes = ImageRow(source_, y);
    const std::uint8_t* blockEnd = source_.pixels + static_cast<std::ptrdiff_t>(source_.stride) * source_.height;
    int columns = static_cast<int>(weights_.first.size());
    int done = HasAvx2() ? BlendAlongRowAvx2(bytes, weights_, blockEnd - bytes, s.blends.data()) : 0;
    BlendAlongRowFrom(bytes, weights_, s.blends.data(), done, columns);
    return s.blends.data();
  }

 private:
  struct Slot {
    int row = -1;
    std::vector<double> blends;
  };
  const PixelCursor& source_;
  const ColumnWeights& weights_;
  const std::vector<double>& zeros_;
  Slot slots_[2];
};

// Both passes at once for one destination row, when no other destination
// row reads the same source rows (a reduction): per four columns the blends
// along both source rows and down the columns, the same operations as the
// two passes, with AVX2. Returns the column where it stopped; the rest (the
// columns whose reads would leave the readable bytes, and whole rows without
// a lower source row) is left to ScaleColumns.
__attribute__((target("avx2"))) int ScaleRowAvx2(const PixelCursor& from, const ColumnWeights& w, const Sample& row,
                                                 std::uint8_t* out) {
  if (!row.second) return 0;
  const std::uint8_t* upper = ImageRow(from, row.first);
  const std::uint8_t* lower = ImageRow(from, row.first + 1);
  const std::uint8_t* blockEnd = from.pixels + static_cast<std::ptrdiff_t>(from.stride) * from.height;
  const int end = SafeColumns(w, static_cast<int>(w.first.size()), blockEnd - std::max(upper, lower), 8);
  const __m256d keepDown = _mm256_set1_pd(1 - row.fraction);
  const __m256d takeDown = _mm256_set1_pd(row.fraction);
  int c = 0;
  for (; c + 4 <= end; c += 4) {
    __m256d u[3];
    __m256d l[3];
    BlendFourColumns(upper, &w.first[c], &w.keepValues[3 * c], &w.takeValues[3 * c], u);
    BlendFourColumns(lower, &w.first[c], &w.keepValues[3 * c], &w.takeValues[3 * c], l);
    // Truncation toward zero, then 0..255 by the saturating packs.
    __m128i whole[3];
    for (int i = 0; i < 3; ++i)
      whole[i] = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(u[i], keepDown), _mm256_mul_pd(takeDown, l[i])));
    __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(whole[0], whole[1]), _mm_packus_epi32(whole[2], whole[2]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * c), bytes);
    std::int32_t last = _mm_extract_epi32(bytes, 2);
    std::memcpy(out + 3 * c + 8, &last, 4);
  }
  return c;
}

// Both passes for the columns [first, last) of one destination row, one
// value at a time.
void ScaleColumns(const PixelCursor& from, const ColumnWeights& w, const Sample& row, std::uint8_t* out, int first,
                  int last) {
  const std::uint8_t* upper = ImageRow(from, row.first);
  const std::uint8_t* lower = row.second ? ImageRow(from, row.first + 1) : nullptr;
  for (int c = first; c < last; ++c) {
    for (int k = 0; k < 3; ++k) {
      double u = w.keep[c] * static_cast<double>(upper[w.first[c] + k]) +
                 w.take[c] * static_cast<double>(upper[w.second[c] + k]);
      double l = lower == nullptr ? 0.0
                                  : w.keep[c] * static_cast<double>(lower[w.first[c] + k]) +
                                        w.take[c] * static_cast<double>(lower[w.second[c] + k]);
      auto v = static_cast<int>(u * (1 - row.fraction) + row.fraction * l);
      out[3 * c + k] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
  }
}

// Whether neighbouring destination rows mostly read source rows in common,
// which makes keeping the blends along source rows worth it.
bool RowsShareSources(const std::vector<Sample>& rows) {
  std::size_t shared = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    int a = rows[i - 1].first;
    int b = rows[i].first;
    if (a >= 0 && b >= 0 && (a == b || a + 1 == b || b + 1 == a)) ++shared;
  }
  return 2 * shared >= rows.size();
}

void ScaleRowAtOnce(const PixelCursor& to, const PixelCursor& from, const ColumnWeights& w, const Sample& row, int y) {
  std::uint8_t* out = ImageRow(to, y);
  int columns = static_cast<int>(w.first.size());
  if (row.first < 0) {
    std::memset(out, 0, 3 * static_cast<std::size_t>(columns));
    return;
  }
  int done = HasAvx2() ? ScaleRowAvx2(from, w, row, out) : 0;
  ScaleColumns(from, w, row, out, done, columns);
}

// Destination rows [first, last) from the kept blends, bottom row first
// (memory order, as the rows are stored bottom-up); n values a row.
void ScaleRows(const PixelCursor& to, RowBlends& blends, const std::vector<Sample>& rows, int first, int last, int n) {
  auto sample = [&rows](int y) -> const Sample& { return rows[static_cast<std::size_t>(y)]; };
  for (int y = last - 1; y >= first;) {
    const Sample& row = sample(y);
    if (row.first < 0) {
      std::memset(ImageRow(to, y), 0, static_cast<std::size_t>(n));
      --y;
      continue;
    }
    RowRun run;
    for (; y >= first && sample(y).first == row.first && sample(y).second == row.second && run.count < kRowsTogether;
         --y) {
      run.out[run.count] = ImageRow(to, y);
      run.keep[run.count] = 1 - sample(y).fraction;
      run.take[run.count] = sample(y).fraction;
      ++run.count;
    }
    const double* upper = blends.Row(row.first, row.second ? row.first + 1 : -1);
    const double* lower = blends.Row(row.second ? row.first + 1 : -1, row.first);
    if (HasAvx2()) {
      BlendDownRowsAvx2(upper, lower, run, n);
    } else {
      for (int r = 0; r < run.count; ++r) BlendDownColumns(upper, lower, run.keep[r], run.take[r], run.out[r], n);
    }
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
    ColumnWeights weights = MakeColumnWeights(columns);
    int n = 3 * static_cast<int>(weights.first.size());
    bool keepBlends = RowsShareSources(rows);
    std::vector<double> zeros(keepBlends ? static_cast<std::size_t>(n) : 0, 0.0);
    ParallelRows(0, static_cast<int>(rows.size()), static_cast<long>(columns.size()), [&](int first, int last) {
      if (keepBlends) {
        RowBlends blends(from, weights, zeros);
        ScaleRows(to, blends, rows, first, last, n);
      } else {
        // Bottom row first: memory order, as the rows are stored bottom-up.
        for (int y = last - 1; y >= first; --y)
          ScaleRowAtOnce(to, from, weights, rows[static_cast<std::size_t>(y)], y);
      }
    });
  }
  return 1;
}

}  // namespace kavora
