#include "ops/point_operations.h"
#include "ops/region_rows.h"

namespace kavora {

int GrayRegion(const ImageRegion& region) {
  return ForEachRegionRow<RowOrder::kIndependent>(region, [](const RegionRow& row) {
    std::uint8_t* p = row.pixels;
    for (int n = row.count; n > 0; --n, p += 3) {
      auto y = static_cast<std::uint8_t>(Luminance(p[2], p[1], p[0]));
      p[0] = p[1] = p[2] = y;
    }
  });
}

}  // namespace kavora
