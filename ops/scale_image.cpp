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
// the same +0 as 0 * P, so it is given weight 0 (reading P0 again); a black
// sample has both weights 0.
struct ColumnWeights {
  std::vector<int> first;
  std::vector<int> second;
  std::vector<double> keep;  // 1 - fx
  std::vector<double> take;  // fx
  int largestOffset = 0;
};

// The columns [0, result) of the first n whose reads of four bytes at both
// offsets stay within the readable bytes after a row's start. Offsets grow
// with the column except for black columns (offset 0), so the safe columns
// are those before the first unsafe one.
int SafeColumns(const ColumnWeights& w, int n, std::ptrdiff_t readable) {
  if (w.largestOffset + 4 <= readable) return n;
  int c = 0;
  while (c < n && std::max(w.first[c], w.second[c]) + 4 <= readable) ++c;
  return c;
}

ColumnWeights MakeColumnWeights(const std::vector<Sample>& columns) {
  std::size_t n = columns.size();
  ColumnWeights w{std::vector<int>(n), std::vector<int>(n), std::vector<double>(n), std::vector<double>(n)};
  for (std::size_t c = 0; c < n; ++c) {
    const Sample& s = columns[c];
    bool black = s.first < 0;
    w.first[c] = black ? 0 : 3 * s.first;
    w.second[c] = black || !s.second ? w.first[c] : 3 * s.first + 3;
    w.keep[c] = black ? 0 : 1 - s.fraction;
    w.take[c] = black || !s.second ? 0 : s.fraction;
    w.largestOffset = std::max({w.largestOffset, w.first[c], w.second[c]});
  }
  return w;
}

KAVORA_VECTOR_CLONES void RowToDoubles(const std::uint8_t* __restrict bytes, double* __restrict values, int n) {
  for (int i = 0; i < n; ++i) values[i] = bytes[i];
}

// out[3c + k] = keep[c] * P0[k] + take[c] * P1[k] for columns [from, n),
// from the source row's values as doubles.
void BlendAlongRowFrom(const double* values, const ColumnWeights& w, double* out, int from, int n) {
  for (int c = from; c < n; ++c) {
    const double* p0 = values + w.first[c];
    const double* p1 = values + w.second[c];
    for (int k = 0; k < 3; ++k) out[3 * c + k] = w.keep[c] * p0[k] + w.take[c] * p1[k];
  }
}

// The same blends, one column a step with AVX2: the three channels and the
// value after them go in four lanes (the values have one of room after the
// row), and the fourth result is overwritten by the next column (the output
// has one value of room after the last).
// The three channels of column c in lanes 0-2 (lane 3 is the value after
// them, not needed).
__attribute__((target("avx2"))) inline __m256d ColumnBlend(const double* values, const ColumnWeights& w, int c) {
  __m256d p0 = _mm256_loadu_pd(values + w.first[c]);
  __m256d p1 = _mm256_loadu_pd(values + w.second[c]);
  return _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(w.keep[c]), p0), _mm256_mul_pd(_mm256_set1_pd(w.take[c]), p1));
}

// Four columns a step with AVX2: their twelve values packed into three
// vectors and stored side by side; the last columns one a step, the fourth
// lane overwritten by the next column (the output has one value of room
// after the last).
__attribute__((target("avx2"))) void BlendAlongRowAvx2(const double* values, const ColumnWeights& w, double* out,
                                                       int n) {
  int c = 0;
  for (; c + 4 <= n; c += 4) {
    __m256d v0 = ColumnBlend(values, w, c);
    __m256d v1 = ColumnBlend(values, w, c + 1);
    __m256d v2 = ColumnBlend(values, w, c + 2);
    __m256d v3 = ColumnBlend(values, w, c + 3);
    __m256d first = _mm256_blend_pd(v0, _mm256_permute4x64_pd(v1, _MM_SHUFFLE(0, 0, 0, 0)), 0b1000);
    __m256d second = _mm256_blend_pd(_mm256_permute4x64_pd(v1, _MM_SHUFFLE(0, 0, 2, 1)),
                                     _mm256_permute4x64_pd(v2, _MM_SHUFFLE(1, 0, 0, 0)), 0b1100);
    __m256d third = _mm256_blend_pd(_mm256_permute4x64_pd(v2, _MM_SHUFFLE(0, 0, 0, 2)),
                                    _mm256_permute4x64_pd(v3, _MM_SHUFFLE(2, 1, 0, 0)), 0b1110);
    _mm256_storeu_pd(out + 3 * c, first);
    _mm256_storeu_pd(out + 3 * c + 4, second);
    _mm256_storeu_pd(out + 3 * c + 8, third);
  }
  for (; c < n; ++c) _mm256_storeu_pd(out + 3 * c, ColumnBlend(values, w, c));
}

void BlendAlongRow(const double* values, const ColumnWeights& w, double* out) {
  int n = static_cast<int>(w.first.size());
  if (HasAvx2()) {
    BlendAlongRowAvx2(values, w, out, n);
  } else {
    BlendAlongRowFrom(values, w, out, 0, n);
  }
}

KAVORA_VECTOR_CLONES void BlendDownColumns(const double* __restrict upper, const double* __restrict lower, double keep,
                                           double take, std::uint8_t* __restrict out, int n) {
  for (int e = 0; e < n; ++e) {
    auto v = static_cast<int>(upper[e] * keep + take * lower[e]);
    out[e] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  }
}

__attribute__((target("avx2"))) inline __m128i BlendDownFour(const double* upper, const double* lower, __m256d keep,
                                                             __m256d take) {
  return _mm256_cvttpd_epi32(
      _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(upper), keep), _mm256_mul_pd(take, _mm256_loadu_pd(lower))));
}

// The same, sixteen values a step with AVX2: truncation toward zero, then
// 0..255 by the saturating packs. Up to the first 16-byte boundary of the
// output one value at a time, then whole vectors stored past the caches
// (the destination is not read again here), then the rest.
__attribute__((target("avx2"))) void BlendDownColumnsAvx2(const double* upper, const double* lower, double keep,
                                                          double take, std::uint8_t* out, int n) {
  const __m256d k = _mm256_set1_pd(keep);
  const __m256d t = _mm256_set1_pd(take);
  int e = std::min(n, static_cast<int>((16 - reinterpret_cast<std::uintptr_t>(out) % 16) % 16));
  BlendDownColumns(upper, lower, keep, take, out, e);
  for (; e + 16 <= n; e += 16) {
    __m128i low =
        _mm_packus_epi32(BlendDownFour(upper + e, lower + e, k, t), BlendDownFour(upper + e + 4, lower + e + 4, k, t));
    __m128i high = _mm_packus_epi32(BlendDownFour(upper + e + 8, lower + e + 8, k, t),
                                    BlendDownFour(upper + e + 12, lower + e + 12, k, t));
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + e), _mm_packus_epi16(low, high));
  }
  _mm_sfence();
  BlendDownColumns(upper + e, lower + e, keep, take, out + e, n - e);
}

// The blends along source rows for one band of destination rows: two rows
// are kept, since neighbouring destination rows mostly read the same pair.
class RowBlends {
 public:
  // zeros: the blends of a missing row, shared by the bands.
  RowBlends(const PixelCursor& source, const ColumnWeights& weights, const std::vector<double>& zeros)
      : source_(source),
        weights_(weights),
        values_(3 * static_cast<std::size_t>(source.width) + 1, 0.0),
        zeros_(zeros) {
    for (Slot& s : slots_) s.blends.resize(3 * weights.first.size() + 1);
  }

  // The blends of source row y (from the top); zeros for y = -1.
  const double* Row(int y, int keepRow) {
    if (y < 0) return zeros_.data();
    for (Slot& s : slots_)
      if (s.row == y) return s.blends.data();
    Slot& s = slots_[0].row == keepRow ? slots_[1] : slots_[0];
    s.row = y;
    RowToDoubles(ImageRow(source_, y), values_.data(), 3 * source_.width);
    BlendAlongRow(values_.data(), weights_, s.blends.data());
    return s.blends.data();
  }

 private:
  struct Slot {
    int row = -1;
    std::vector<double> blends;
  };
  const PixelCursor& source_;
  const ColumnWeights& weights_;
  std::vector<double> values_;  // the source row as doubles, and one 0 after it
  const std::vector<double>& zeros_;
  Slot slots_[2];
};

// The three channels at p (and the byte after them) as four doubles.
__attribute__((target("avx2"))) inline __m256d Channels(const std::uint8_t* p) {
  std::int32_t word;
  std::memcpy(&word, p, 4);
  return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(word)));
}

// Both passes at once for one destination row, when no other destination
// row reads the same source rows (a reduction): per column the blends
// along both source rows and down the column, the same operations as the
// two passes, one column a step with AVX2: the three channels and the byte
// after them go in four lanes, and the fourth lane's byte is overwritten by
// the next column. Returns the column
// where it stopped (the last column, and any whose reads would leave the
// readable bytes, are left to ScaleColumns).
__attribute__((target("avx2"))) int ScaleRowAvx2(const PixelCursor& from, const ColumnWeights& w, const Sample& row,
                                                 std::uint8_t* out) {
  const std::uint8_t* upper = ImageRow(from, row.first);
  const std::uint8_t* lower = row.second ? ImageRow(from, row.first + 1) : upper;
  const std::uint8_t* blockEnd = from.pixels + static_cast<std::ptrdiff_t>(from.stride) * from.height;
  std::ptrdiff_t readable = blockEnd - std::max(upper, lower);
  int end = SafeColumns(w, static_cast<int>(w.first.size()) - 1, readable);
  const __m256d keepDown = _mm256_set1_pd(1 - row.fraction);
  const __m256d takeDown = _mm256_set1_pd(row.fraction);
  const int* first = w.first.data();
  const int* second = w.second.data();
  const double* keeps = w.keep.data();
  const double* takes = w.take.data();
  int c = 0;
  if (row.second) {
    for (; c + 2 <= end; c += 2) {
      // Two columns: both results packed and stored at once (eight bytes,
      // the last two overwritten by the next step or ScaleColumns).
      __m256d v[2];
      for (int i = 0; i < 2; ++i) {
        __m256d keep = _mm256_set1_pd(keeps[c + i]);
        __m256d take = _mm256_set1_pd(takes[c + i]);
        __m256d u = _mm256_add_pd(_mm256_mul_pd(keep, Channels(upper + first[c + i])),
                                  _mm256_mul_pd(take, Channels(upper + second[c + i])));
        __m256d l = _mm256_add_pd(_mm256_mul_pd(keep, Channels(lower + first[c + i])),
                                  _mm256_mul_pd(take, Channels(lower + second[c + i])));
        v[i] = _mm256_add_pd(_mm256_mul_pd(u, keepDown), _mm256_mul_pd(takeDown, l));
      }
      __m128i words = _mm_packus_epi32(_mm256_cvttpd_epi32(v[0]), _mm256_cvttpd_epi32(v[1]));
      __m128i bytes = _mm_shuffle_epi8(_mm_packus_epi16(words, words),
                                       _mm_setr_epi8(0, 1, 2, 4, 5, 6, 7, 7, -1, -1, -1, -1, -1, -1, -1, -1));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * c), bytes);
    }
  }
  for (; c < end; ++c) {
    __m256d keep = _mm256_set1_pd(keeps[c]);
    __m256d take = _mm256_set1_pd(takes[c]);
    __m256d u = _mm256_add_pd(_mm256_mul_pd(keep, Channels(upper + first[c])),
                              _mm256_mul_pd(take, Channels(upper + second[c])));
    // A missing lower row blends as zeros: (1 - fx) 0 + fx 0 = +0.
    __m256d l = row.second ? _mm256_add_pd(_mm256_mul_pd(keep, Channels(lower + first[c])),
                                           _mm256_mul_pd(take, Channels(lower + second[c])))
                           : _mm256_setzero_pd();
    __m256d v = _mm256_add_pd(_mm256_mul_pd(u, keepDown), _mm256_mul_pd(takeDown, l));
    // Truncation toward zero, then 0..255 by the saturating packs.
    __m128i whole = _mm256_cvttpd_epi32(v);
    __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(whole, whole), _mm_setzero_si128());
    std::int32_t packed = _mm_cvtsi128_si32(bytes);
    std::memcpy(out + 3 * c, &packed, 4);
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

void ScaleRow(const PixelCursor& to, RowBlends& blends, const Sample& row, int y, int n) {
  std::uint8_t* out = ImageRow(to, y);
  if (row.first < 0) {
    std::memset(out, 0, static_cast<std::size_t>(n));
    return;
  }
  const double* upper = blends.Row(row.first, row.second ? row.first + 1 : -1);
  const double* lower = blends.Row(row.second ? row.first + 1 : -1, row.first);
  if (HasAvx2()) {
    BlendDownColumnsAvx2(upper, lower, 1 - row.fraction, row.fraction, out, n);
  } else {
    BlendDownColumns(upper, lower, 1 - row.fraction, row.fraction, out, n);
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
      // Bottom row first: memory order, as the rows are stored bottom-up.
      if (keepBlends) {
        RowBlends blends(from, weights, zeros);
        for (int y = last - 1; y >= first; --y) ScaleRow(to, blends, rows[static_cast<std::size_t>(y)], y, n);
      } else {
        for (int y = last - 1; y >= first; --y)
          ScaleRowAtOnce(to, from, weights, rows[static_cast<std::size_t>(y)], y);
      }
    });
  }
  return 1;
}

}  // namespace kavora
