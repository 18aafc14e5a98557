#include "effects/gradient_region.h"

#include <cstdint>

#include "effects/region_clip.h"
#include "image/memory_guard.h"

namespace kavora {
namespace {

// Which channels (byte order blue, green, red) follow the column offset.
struct RampChannels {
  bool byColumn[3];
};

constexpr RampChannels kRamps[3] = {
    {{false, false, true}},  // 1: red by column
    {{true, true, false}},   // 2: green and blue by column
    {{true, false, false}},  // 3: blue by column
};

}  // namespace

int GradientRegion(const ImageRegion& region, int g) {
  if (g < 1 || g > 3) return 0;
  PixelCursor cursor;
  if (!LockImage(region.image, cursor)) return 0;
  const RampChannels& ramp = kRamps[g - 1];
  const RegionWalk walk = ClipRegion(cursor, region.x, region.y, region.width, region.height);
  for (int i = walk.rows.first; i < walk.rows.last && !walk.Empty(); ++i) {
    const auto rowLevel = static_cast<std::uint8_t>(i & 0xFF);
    std::uint8_t* p = ImageRow(cursor, region.y + i) + 3 * (region.x + walk.columns.first);
    for (int j = walk.columns.first; j < walk.columns.last; ++j, p += 3) {
      const auto columnLevel = static_cast<std::uint8_t>(j & 0xFF);
      for (int c = 0; c < 3; ++c) p[c] = ramp.byColumn[c] ? columnLevel : rowLevel;
    }
  }
  GmemUnlock(region.image);
  return 1;
}

}  // namespace kavora
