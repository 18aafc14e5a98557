#include "ops/apply_filter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "image/image_lock.h"
#include "image/memory_guard.h"
#include "image/parallel_rows.h"
#include "image/region_clip.h"
#include "ops/original_rows.h"
#include "ops/pixel_arithmetic.h"
#include "ops/short_filter_span.h"

namespace kavora {
namespace {

constexpr int kMaximumRadius = 2;

struct Tap {
  int dx = 0;
  int dy = 0;
  std::int32_t weight = 0;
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
  // The interior in 16-bit lanes, when the kernel's sums fit them.
  bool shortSums = false;
  ShortFilterSpan shortSpan;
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
  k.table.resize(static_cast<std::size_t>(high - low + 1));
  for (std::int64_t sum = low; sum <= high; ++sum)
    k.table[static_cast<std::size_t>(sum - low)] = ClampChannel(static_cast<std::int32_t>(sum) / k.divisor + k.offset);
}

void PrepareShortSums(Kernel& k) {
  ShortTap taps[ShortFilterSpan::kMaximumTaps];
  taps[0] = {static_cast<std::int16_t>(k.centre), k.radius, 0};
  for (int t = 0; t < k.weightedCount; ++t) {
    const Tap& tap = k.weighted[t];
    taps[t + 1] = {static_cast<std::int16_t>(tap.weight), tap.dy + k.radius, 3 * tap.dx};
  }
  k.shortSums = MakeShortFilterSpan(taps, k.weightedCount + 1, k.divisor, k.offset, k.shortSpan);
}

Kernel MakeKernel(const FilterMatrix& f, int radius, std::int64_t channelValues) {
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
      k.weighted[k.weightedCount++] = {dx, dy, w};
    }
  }
  PrepareShortSums(k);
  if (!k.shortSums) TabulateResults(k, channelValues);
  return k;
}

// The source rows around one target row: rows[dy + radius] is row y + dy
// as it was before the filter, or null outside the image.
struct SourceRows {
  const std::uint8_t* rows[2 * kMaximumRadius + 1] = {};
  int width = 0;
  int height = 0;
  int y = 0;
  bool Inside(int x, int dy) const { return x >= 0 && x < width && y + dy >= 0 && y + dy < height; }
};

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
// Kept out of line: inlined into the loop over taps, the compiler fuses
// pairs of taps into one scalar loop instead of vectorising each.
[[gnu::noinline]] void WeightedSpan(std::int32_t* __restrict sums, const std::uint8_t* __restrict bytes,
                                    std::int16_t weight, int n, bool first) {
  if (first) {
    for (int i = 0; i < n; ++i) sums[i] = static_cast<std::int16_t>(bytes[i]) * weight;
  } else {
    for (int i = 0; i < n; ++i) sums[i] += static_cast<std::int16_t>(bytes[i]) * weight;
  }
}

void StoreSpan(const Kernel& k, std::uint8_t* __restrict out, const std::int32_t* __restrict sums, int n) {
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
// in 16-bit lanes when the kernel allows, else each tap is added across a
// chunk of the span in 32 bits, then the chunk is divided.
void FilterInteriorSpan(const Kernel& k, const SourceRows& source, std::uint8_t* targetRow, int first, int last) {
  if (k.shortSums) {
    FilterShortSpan(k.shortSpan, source.rows, 3 * first, targetRow + 3 * first, 3 * (last - first));
    return;
  }
  std::int32_t sums[kSpanChunk];
  int end = 3 * last;
  for (int begin = 3 * first; begin < end; begin += kSpanChunk) {
    int n = std::min(kSpanChunk, end - begin);
    WeightedSpan(sums, source.rows[k.radius] + begin, static_cast<std::int16_t>(k.centre), n, true);
    for (int t = 0; t < k.weightedCount; ++t) {
      const Tap& tap = k.weighted[t];
      WeightedSpan(sums, source.rows[tap.dy + k.radius] + begin + 3 * tap.dx, static_cast<std::int16_t>(tap.weight), n,
                   false);
    }
    StoreSpan(k, targetRow + begin, sums, n);
  }
}

// A pixel near the border: missing weighted taps add nothing and lower the
// count, and the sums are scaled back up to the full number of taps.
void FilterBorder(const Kernel& k, const SourceRows& source, int x, std::uint8_t* out) {
  const std::uint8_t* centre = source.rows[k.radius] + 3 * x;
  std::int32_t sums[3] = {k.centre * centre[0], k.centre * centre[1], k.centre * centre[2]};
  int count = k.taps;
  for (int t = 0; t < k.weightedCount; ++t) {
    const Tap& tap = k.weighted[t];
    if (!source.Inside(x + tap.dx, tap.dy)) {
      --count;
      continue;
    }
    const std::uint8_t* p = source.rows[tap.dy + k.radius] + 3 * (x + tap.dx);
    sums[0] += tap.weight * p[0];
    sums[1] += tap.weight * p[1];
    sums[2] += tap.weight * p[2];
  }
  StoreResult(k, sums, count, out);
}

// Row y from x0 to x1: border pixels one by one, the rest as one span.
void FilterRow(const Kernel& k, const SourceRows& source, std::uint8_t* targetRow, int x0, int x1) {
  bool rowInterior = source.y - k.radius >= 0 && source.y + k.radius < source.height;
  int innerFirst = rowInterior ? std::min(x1, std::max(x0, k.radius)) : x1;
  int innerLast = rowInterior ? std::max(innerFirst, std::min(x1, source.width - k.radius)) : x1;
  for (int x = x0; x < innerFirst; ++x) FilterBorder(k, source, x, targetRow + 3 * x);
  if (innerFirst < innerLast) FilterInteriorSpan(k, source, targetRow, innerFirst, innerLast);
  for (int x = innerLast; x < x1; ++x) FilterBorder(k, source, x, targetRow + 3 * x);
}

// One chunk of rows, bottom row first, each row kept before it is
// overwritten.
void FilterChunk(const Kernel& k, const PixelCursor& image, OriginalRows& originals, int first, int last, int x0,
                 int x1) {
  SourceRows source;
  source.width = image.width;
  source.height = image.height;
  for (int y = last - 1; y >= first; --y) {
    originals.Keep(y);
    source.y = y;
    for (int dy = -k.radius; dy <= k.radius; ++dy) {
      bool inside = y + dy >= 0 && y + dy < image.height;
      source.rows[dy + k.radius] = inside ? originals.Row(y + dy) : nullptr;
    }
    FilterRow(k, source, ImageRow(image, y), x0, x1);
  }
}

// The region's rows inside the image, cut into chunks (one per thread)
// whose scratch rows all fit in the scratch block.
void FilterRows(const Kernel& k, const PixelCursor& image, std::uint8_t* scratch, int first, int last, int x0,
                int x1) {
  int rows = last - first;
  int perChunk = OriginalRows::ScratchRows(k.radius);
  if (image.height < perChunk) {
    OriginalRows whole = OriginalRows::WholeCopy(image, scratch);
    FilterChunk(k, image, whole, first, last, x0, x1);
    return;
  }
  constexpr int kMinimumChunkRows = 16;
  // The filters' work per pixel, in inversions (one-thread times).
  constexpr int kFilterPasses = 8;
  int chunks = std::clamp(std::min(WalkThreads(rows, x1 - x0, kFilterPasses), rows / kMinimumChunkRows), 1,
                          image.height / perChunk);
  std::vector<OriginalRows> originals;
  originals.reserve(static_cast<std::size_t>(chunks));
  auto bound = [&](int c) { return first + static_cast<int>(static_cast<long>(rows) * c / chunks); };
  for (int c = 0; c < chunks; ++c) {
    std::uint8_t* slots = scratch + static_cast<std::ptrdiff_t>(c) * perChunk * image.stride;
    originals.emplace_back(image, slots, k.radius, bound(c), bound(c + 1), first, last);
    originals.back().TakeNeighbours();
  }
  ParallelRowsOn(chunks, 0, chunks, [&](int c0, int c1) {
    for (int c = c0; c < c1; ++c)
      FilterChunk(k, image, originals[static_cast<std::size_t>(c)], bound(c), bound(c + 1), x0, x1);
  });
}

// Filters the region with the scratch block locked beside its image; 0
// when either cannot be locked, the scratch block being tried first.
int ConvolveWith(win::HGLOBAL scratch, const ImageRegion& region, const FilterMatrix& f, int radius) {
  const MemoryLock scratchLock(scratch);
  if (scratchLock.Bytes() == nullptr) return 0;
  const ImageLock imageLock(region.image);
  if (!imageLock.Locked()) return 0;
  const PixelCursor& image = imageLock.Cursor();
  RegionWalk walk = ClipRegion(image, region.x, region.y, region.width, region.height);
  if (!walk.Empty()) {
    Kernel k = MakeKernel(f, radius, 3LL * walk.columns.Count() * walk.rows.Count());
    FilterRows(k, image, scratchLock.Bytes(), region.y + walk.rows.first, region.y + walk.rows.last,
               region.x + walk.columns.first, region.x + walk.columns.last);
  }
  return 1;
}

// The scratch block has the size of a duplicate of the image, the block
// this filter has always asked for, so that a shortage of memory refuses
// the filter at the same point and with the same message; only the rows
// still needed are copied into it.
int Convolve(const ImageRegion& region, const FilterMatrix& f, int radius) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint32_t size = GetImageSize(region.image, width, height);
  if (size == 0) return 0;
  win::HGLOBAL scratch = GmemGet(size);
  if (scratch == 0) return 0;
  const int status = ConvolveWith(scratch, region, f, radius);
  GmemFree(scratch);
  return status;
}

// Size 1: every channel scaled in place, through a table of the 256 values.
int PointScale(const ImageRegion& region, const FilterMatrix& f) {
  std::int32_t centre = f.coefficients[CoefficientIndex(0, 0)];
  std::uint8_t table[256];
  for (std::int32_t v = 0; v < 256; ++v) table[v] = ClampChannel(v * centre / f.divisor + f.offset);
  const ImageLock lock(region.image);
  if (!lock.Locked()) return 0;
  const PixelCursor& c = lock.Cursor();
  RegionWalk walk = ClipRegion(c, region.x, region.y, region.width, region.height);
  for (int j = walk.rows.first; j < walk.rows.last; ++j) {
    std::uint8_t* p = ImageRow(c, region.y + j) + 3 * (region.x + walk.columns.first);
    for (int n = 3 * walk.columns.Count(); n > 0; --n, ++p) *p = table[*p];
  }
  return 1;
}

}  // namespace

int ApplyFilter(const ImageRegion& region, FilterMatrix& f) {
  if (f.divisor == 0) return 0;
  f.sum = CoefficientSum(f);
  std::int16_t size = KernelSize(f);
  if (size == 0) return 0;
  f.size = size;
  return size == 1 ? PointScale(region, f) : Convolve(region, f, size / 2);
}

int ApplyFixedFilter(const ImageRegion& region, int number) {
  std::optional<FilterMatrix> record = FixedFilterRecord(number);
  return record ? ApplyFilter(region, *record) : 0;
}

}  // namespace kavora
