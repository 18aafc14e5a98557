/*
 * Counts into a local record and copies it out only after the walk succeeds, so a failed lock
 * leaves earlier counts intact.
 */
#include "ops/panel_math/rgb_distribution.h"

#include "ops/region_rows.h"

namespace kavora {

int ComputeRgbDistribution(const ImageRegion& region, RgbDistribution& record) {
  if (region.image == 0) return 0;
  RgbDistribution counts;
  // Rows share these counters, so handling them concurrently would lose increments.
  const int locked = ForEachRegionRow(region, [&counts](const RegionRow& row) {
    const std::uint8_t* p = row.pixels;
    for (int n = row.count; n > 0; --n, p += 3) {
      ++counts.blue[p[0]];
      ++counts.green[p[1]];
      ++counts.red[p[2]];
      ++counts.luminance[Luminance(p[2], p[1], p[0])];
    }
  });
  if (!locked) return 0;
  counts.valid = 1;
  record = counts;
  return 1;
}

}  // namespace kavora
