/*
 * Overwrites each row the region walk delivers with one colour, stored blue, green, red; no pixel
 * is read, so rows are independent.
 */
#include "ops/fill_region.h"

#include "ops/region_rows.h"

namespace kavora {

int FillRegion(const ImageRegion& region, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ForEachRegionRow<RowOrder::kIndependent>(region, [=](const RegionRow& row) {
    std::uint8_t* p = row.pixels;
    for (int n = row.count; n > 0; --n, p += 3) {
      p[0] = blue;
      p[1] = green;
      p[2] = red;
    }
  });
}

}  // namespace kavora
