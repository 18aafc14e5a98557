#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "image/region_clip.h"
#include "image/memory_guard.h"
#include "ops/filter_matrix.h"
#include "ops/locked_pair.h"
#include "image/parallel_rows.h"
#include "ops/pixel_arithmetic.h"

namespace kavora {
namespace {

struct Tap {
  int dx = 0;
  int dy = 0;
  std::int32_t weight = 0;
  std::ptrdiff_t byteOffset = 0;  // from the target pixel in the source rows
};

// The nonzero taps other than the centre; zero taps are never read.
struct Kernel {
  int radius = 1;
  int taps = 9;
  std::int32_t centre = 0;
  int weightedCount = 0;
  Tap weighted[24];
  std::int32_t divisor = 1;
  std::int32_t offset = 0;
  // Interior results by sum: table[sum - lowestSum], when the range of
  // possible sums is small enough to tabulate; else empty.
  std::int32_t lowestSum = 0;
  std::vector<std::uint8_t> table;
  bool narrowSums = false;  // every partial sum fits 16 bits (tabulated kernels only)
};

// Largest table of interior results worth building.
constexpr std::int64_t kMaximumTable = std::int64_t{1} << 18;

// Builds the table when it is small and cheaper than dividing the region's
// channel values one by one.
void TabulateResults(Kernel& k, std::int64_t channelValues) {
  std::int64_t low = 0;
  std::int64_t high = 0;
  for (int t = -1; t < k.weightedCount; ++t) {
    std::int64_t w = t < 0 ? k.centre : k.weighted[t].weight;
    (w < 0 ? low : high) += w * 255;
  }
  if (high - low + 1 > std::min(kMaximumTable, channelValues)) return;
  k.lowestSum = static_cast<std::int32_t>(low);
  // Every partial sum of the interior lies between low and high as well.
  k.narrowSums = low >= std::numeric_limits<std::int16_t>::min() && high <= std::numeric_limits<std::int16_t>::max();
  k.table.resize(static_cast<std::size_t>(high - low + 1));
  for (std::int64_t sum = low; sum <= high; ++sum)
    k.table[static_cast<std::size_t>(sum - low)] = ClampChannel(static_cast<std::int32_t>(sum) / k.divisor + k.offset);
}

Kernel MakeKernel(const FilterMatrix& f, int radius, int stride, std::int64_t channelValues) {
  Kernel k;
  k.radius = radius;
  k.taps = (2 * radius + 1) * (2 * radius + 1);
  k.centre = f.coefficients[CoefficientIndex(0, 0)];
  k.divisor = f.divisor;
  k.offset = f.offset;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      std::int32_t w = f.coefficients[CoefficientIndex(dx, dy)];
      if ((dx == 0 && dy == 0) || w == 0) continue;
      // Rows are stored bottom-up: a row further down is at a lower address.
      k.weighted[k.weightedCount++] = {dx, dy, w, -static_cast<std::ptrdiff_t>(dy) * stride + 3 * dx};
    }
  }
  TabulateResults(k, channelValues);
  return k;
}

void StoreResult(const Kernel& k, std::int32_t sums[3], int count, std::uint8_t* out) {
  for (int c = 0; c < 3; ++c) {
    std::int32_t s = sums[c];
    if (count < k.taps) s = WrappingProduct(s, k.taps) / count;
    out[c] = ClampChannel(s / k.divisor + k.offset);
  }
}

// Quotient truncated toward zero. The sums stay below 2^28 in magnitude and
// the divisor below 2^15, so the double quotient never rounds across an
// integer and truncating it gives exactly the integer division; unlike the
// integer form it vectorises.
inline std::int32_t Quotient(std::int32_t sum, double divisor) {
  return static_cast<std::int32_t>(static_cast<double>(sum) / divisor);
}

// sums[i] (+)= weight * bytes[i]. The pointers never overlap and both
// factors are 16-bit values, which lets the compiler use 16-bit multiplies.
// Sum is 16 bits wide only where no partial sum can leave its range. Kept
// out of line: inlined into the loop over taps, the compiler fuses pairs of
// taps into one scalar loop instead of vectorising each.
template <typename Sum>
[[gnu::noinline]] void WeightedSpan(Sum* __restrict sums, const std::uint8_t* __restrict bytes, std::int16_t weight,
                                    int n, bool first) {
  if (first) {
    for (int i = 0; i < n; ++i) sums[i] = static_cast<Sum>(static_cast<std::int16_t>(bytes[i]) * weight);
  } else {
    for (int i = 0; i < n; ++i) sums[i] = static_cast<Sum>(sums[i] + static_cast<std::int16_t>(bytes[i]) * weight);
  }
}

template <typename Sum>
void StoreSpan(const Kernel& k, std::uint8_t* __restrict out, const Sum* __restrict sums, int n) {
  if (!k.table.empty()) {
    const std::uint8_t* table = k.table.data() - k.lowestSum;
    for (int i = 0; i < n; ++i) out[i] = table[sums[i]];
    return;
  }
  double divisor = k.divisor;
  for (int i = 0; i < n; ++i) out[i] = ClampChannel(Quotient(sums[i], divisor) + k.offset);
}

// Channel values summed at a time, so the sums stay in the first-level cache.
constexpr int kSpanChunk = 1536;

// The pixels [first, last) of a row whose every tap lies inside the image:
// each tap is added across a chunk of the span, then the chunk is divided.
template <typename Sum>
void FilterInteriorSpan(const Kernel& k, const std::uint8_t* sourceRow, std::uint8_t* targetRow, int first, int last) {
  Sum sums[kSpanChunk];
  int end = 3 * last;
  for (int begin = 3 * first; begin < end; begin += kSpanChunk) {
    int n = std::min(kSpanChunk, end - begin);
    const std::uint8_t* s = sourceRow + begin;
    WeightedSpan(sums, s, static_cast<std::int16_t>(k.centre), n, true);
    for (int t = 0; t < k.weightedCount; ++t)
      WeightedSpan(sums, s + k.weighted[t].byteOffset, static_cast<std::int16_t>(k.weighted[t].weight), n, false);
    StoreSpan(k, targetRow + begin, sums, n);
  }
}

// A pixel near the border: missing weighted taps add nothing and lower the
// count, and the sums are scaled back up to the full number of taps.
void FilterBorder(const Kernel& k, const PixelCursor& from, int x, int y, std::uint8_t* out) {
  const std::uint8_t* source = ImageRow(from, y) + 3 * x;
  std::int32_t sums[3] = {k.centre * source[0], k.centre * source[1], k.centre * source[2]};
  int count = k.taps;
  for (int t = 0; t < k.weightedCount; ++t) {
    const Tap& tap = k.weighted[t];
    if (!InsideImage(from, x + tap.dx, y + tap.dy)) {
      --count;
      continue;
    }
    const std::uint8_t* p = source + tap.byteOffset;
    sums[0] += tap.weight * p[0];
    sums[1] += tap.weight * p[1];
    sums[2] += tap.weight * p[2];
  }
  StoreResult(k, sums, count, out);
}

// Row y from x0 to x1: border pixels one by one, the rest as one span.
void FilterRow(const Kernel& k, const PixelCursor& from, const PixelCursor& to, int y, int x0, int x1) {
  std::uint8_t* targetRow = ImageRow(to, y);
  bool rowInterior = y - k.radius >= 0 && y + k.radius < from.height;
  int innerFirst = rowInterior ? std::min(x1, std::max(x0, k.radius)) : x1;
  int innerLast = rowInterior ? std::max(innerFirst, std::min(x1, from.width - k.radius)) : x1;
  for (int x = x0; x < innerFirst; ++x) FilterBorder(k, from, x, y, targetRow + 3 * x);
  if (innerFirst < innerLast) {
    if (k.narrowSums) {
      FilterInteriorSpan<std::int16_t>(k, ImageRow(from, y), targetRow, innerFirst, innerLast);
    } else {
      FilterInteriorSpan<std::int32_t>(k, ImageRow(from, y), targetRow, innerFirst, innerLast);
    }
  }
  for (int x = innerLast; x < x1; ++x) FilterBorder(k, from, x, y, targetRow + 3 * x);
}

int Convolve(const ImageRegion& region, const FilterMatrix& f, int radius) {
  ImageBlock copy = DuplicateImage(region.image);
  if (copy == 0) return 0;
  int status = WithLockedPair(region.image, copy, [&](const PixelCursor& to, const PixelCursor& from) {
    RegionWalk walk = ClipRegion(to, region.x, region.y, region.width, region.height);
    if (!walk.Empty()) {
      Kernel k = MakeKernel(f, radius, from.stride, 3LL * walk.columns.Count() * walk.rows.Count());
      int x0 = region.x + walk.columns.first;
      int x1 = region.x + walk.columns.last;
      ParallelRows(region.y + walk.rows.first, region.y + walk.rows.last, walk.columns.Count(),
                   [&](int first, int last) {
                     for (int y = first; y < last; ++y) FilterRow(k, from, to, y, x0, x1);
                   });
    }
  });
  GmemFree(copy);
  return status;
}

// Size 1: every channel scaled in place, through a table of the 256 values.
int PointScale(const ImageRegion& region, const FilterMatrix& f) {
  std::int32_t centre = f.coefficients[CoefficientIndex(0, 0)];
  std::uint8_t table[256];
  for (std::int32_t v = 0; v < 256; ++v) table[v] = ClampChannel(v * centre / f.divisor + f.offset);
  PixelCursor c;
  if (LockImage(region.image, c) == 0) return 0;
  RegionWalk walk = ClipRegion(c, region.x, region.y, region.width, region.height);
  for (int j = walk.rows.first; j < walk.rows.last; ++j) {
    std::uint8_t* p = ImageRow(c, region.y + j) + 3 * (region.x + walk.columns.first);
    for (int n = 3 * walk.columns.Count(); n > 0; --n, ++p) *p = table[*p];
  }
  GmemUnlock(region.image);
  return 1;
}

}  // namespace

int ApplyFilter(const ImageRegion& region, FilterMatrix& f) {
  if (f.divisor == 0) return 0;
  std::uint16_t sum = 0;
  bool outer = false;
  bool inner = false;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      std::int16_t w = f.coefficients[CoefficientIndex(dx, dy)];
      sum = static_cast<std::uint16_t>(sum + w);
      int ring = std::max(std::abs(dx), std::abs(dy));
      outer = outer || (ring == 2 && w != 0);
      inner = inner || (ring == 1 && w != 0);
    }
  }
  f.sum = static_cast<std::int16_t>(sum);
  if (outer || inner) {
    f.size = outer ? 5 : 3;
    return Convolve(region, f, outer ? 2 : 1);
  }
  if (f.coefficients[CoefficientIndex(0, 0)] == 0) return 0;
  f.size = 1;
  return PointScale(region, f);
}

}  // namespace kavora
