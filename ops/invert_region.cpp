/*
 * Complements each byte of a region's rows, turning v into 255 - v, so a second run restores the
 * pixels.
 */
#include "ops/point_operations.h"
#include "ops/region_rows.h"

namespace kavora {

int InvertRegion(const ImageRegion& region) {
  return ForEachRegionRow<RowOrder::kIndependent>(region, [](const RegionRow& row) {
    std::uint8_t* p = row.pixels;
    for (int n = 3 * row.count; n > 0; --n, ++p) *p = static_cast<std::uint8_t>(~*p);
  });
}

}  // namespace kavora
