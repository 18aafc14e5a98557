#include "ops/composite/gradient_region.h"

#include <cstdint>

#include "ops/region_rows.h"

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
  const RampChannels& ramp = kRamps[g - 1];
  return ForEachRegionRow(region, [&ramp](const RegionRow& row) {
    const auto rowLevel = static_cast<std::uint8_t>(row.row & 0xFF);
    std::uint8_t* p = row.pixels;
    for (int j = row.column; j < row.column + row.count; ++j, p += 3) {
      const auto columnLevel = static_cast<std::uint8_t>(j & 0xFF);
      for (int c = 0; c < 3; ++c) p[c] = ramp.byColumn[c] ? columnLevel : rowLevel;
    }
  });
}

}  // namespace kavora
