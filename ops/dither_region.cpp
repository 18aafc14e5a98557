#include "ops/dither_region.h"

#include <algorithm>
#include <vector>

#include "ops/luminance_lanes.h"
#include "ops/region_rows.h"
#include "ops/vector_clones.h"

namespace kavora {
namespace {

int LevelShift(int size) { return size == 2 ? 6 : size == 4 ? 4 : 2; }

// The threshold t on the luminance scale: Y >> shift < t exactly when
// Y < t << shift, and for Y in 0..255 a bound below 0 or above 256 acts
// like 0 or 256.
std::uint16_t LuminanceBound(std::int16_t t, int shift) {
  std::int32_t bound = static_cast<std::int32_t>(t) * (1 << shift);
  return static_cast<std::uint16_t>(std::clamp(bound, 0, 256));
}

// Each pixel becomes black when its luminance is below the bound of its
// column, else white.
KAVORA_VECTOR_CLONES void DitherRow(std::uint8_t* __restrict p, const std::uint16_t* __restrict bounds, int count) {
  for (int i = 0; i < count; ++i) {
    auto sum = static_cast<std::uint16_t>(30 * p[3 * i + 2] + 59 * p[3 * i + 1] + 11 * p[3 * i]);
    auto y = static_cast<std::uint16_t>(sum / 100);
    std::uint8_t v = y < bounds[i] ? 0 : 255;
    p[3 * i] = v;
    p[3 * i + 1] = v;
    p[3 * i + 2] = v;
  }
}

// DitherRow with eight pixels a step where the build has WebAssembly's
// vectors.
void DitherRowFastest(std::uint8_t* p, const std::uint16_t* bounds, int count) {
  int i = 0;
#if KAVORA_WASM_VECTORS
  for (; i + 8 <= count; i += 8)
    StoreTripled(p + 3 * i, wasm_u16x8_ge(LuminanceOfEight(p + 3 * i), wasm_v128_load(bounds + i)));
#endif
  DitherRow(p + 3 * i, bounds + i, count - i);
}

}  // namespace

int DitherRegion(const ImageRegion& region, const DitherPattern& pattern) {
  int n = pattern.size;
  if (n != 2 && n != 4 && n != 8) return 0;
  int shift = LevelShift(n);
  // One row of bounds per phase, as long as the widest row a walk can
  // have (the pattern is counted from the region's corner; sizes are powers
  // of two, so the phase is a mask).
  int width = std::clamp<int>(region.width, 0, kMaxImageWidth + n);
  std::vector<std::uint16_t> rows(static_cast<std::size_t>(n) * static_cast<std::size_t>(width));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < width; ++j)
      rows[static_cast<std::size_t>(i * width + j)] =
          LuminanceBound(pattern.thresholds[static_cast<std::size_t>(8 * i + (j & (n - 1)))], shift);
  // About three times an inversion's work per pixel.
  return ForEachRegionRow<RowOrder::kIndependent>(
      region,
      [&](const RegionRow& row) {
        DitherRowFastest(row.pixels, rows.data() + (row.row & (n - 1)) * width + (row.column & (n - 1)), row.count);
      },
      3);
}

}  // namespace kavora
