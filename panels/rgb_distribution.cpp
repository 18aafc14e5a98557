/*
 * Counts the colour levels and the luminance of an image region, holding the image locked while it
 * reads.
 */
#include "panels/rgb_distribution.h"

#include "effects/region_clip.h"
#include "image/memory_guard.h"

namespace kavora {

int ComputeRgbDistribution(const ImageRegion& region, RgbDistribution& record) {
  PixelCursor cursor;
  if (region.image == 0 || !LockImage(region.image, cursor)) return 0;
  // Cleared after the lock succeeds, so a failure keeps the old counts. An empty region still ends
  // as a valid record of zeros.
  record = RgbDistribution{};
  const RegionWalk walk = ClipRegion(cursor, region.x, region.y, region.width, region.height);
  for (int i = walk.rows.first; i < walk.rows.last && !walk.Empty(); ++i) {
    const std::uint8_t* p = ImageRow(cursor, region.y + i) + 3 * (region.x + walk.columns.first);
    for (int n = walk.columns.Count(); n > 0; --n, p += 3) {
      ++record.blue[p[0]];
      ++record.green[p[1]];
      ++record.red[p[2]];
      ++record.luminance[Luminance(p[2], p[1], p[0])];
    }
  }
  record.valid = 1;
  GmemUnlock(region.image);
  return 1;
}

}  // namespace kavora
