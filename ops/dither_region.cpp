#include "ops/dither_pattern.h"
#include "ops/region_rows.h"

namespace kavora {
namespace {

int LevelShift(int size) { return size == 2 ? 6 : size == 4 ? 4 : 2; }

}  // namespace

int DitherRegion(const ImageRegion& region, const DitherPattern& pattern) {
  int n = pattern.size;
  if (n != 2 && n != 4 && n != 8) return 0;
  int shift = LevelShift(n);
  return ForEachRegionRow<RowOrder::kIndependent>(region, [&](const RegionRow& row) {
    // The sizes are powers of two, so the phase is a mask.
    const std::int16_t* thresholds = &pattern.thresholds[static_cast<std::size_t>(8 * (row.row & (n - 1)))];
    std::uint8_t* p = row.pixels;
    for (int k = 0; k < row.count; ++k, p += 3) {
      int level = Luminance(p[2], p[1], p[0]) >> shift;
      std::uint8_t v = level < thresholds[(row.column + k) & (n - 1)] ? 0 : 255;
      p[0] = p[1] = p[2] = v;
    }
  });
}

}  // namespace kavora
