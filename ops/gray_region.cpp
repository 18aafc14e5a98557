#include "ops/point_operations.h"
#include "ops/region_rows.h"
#include "ops/vector_clones.h"

namespace kavora {
namespace {

// Every pixel becomes its luminance (30 R + 59 G + 11 B) / 100; the sum is
// at most 25500, so 16 bits hold it and the quotient never exceeds 255.
KAVORA_VECTOR_CLONES void GrayRow(std::uint8_t* __restrict p, int count) {
  for (int i = 0; i < count; ++i) {
    auto sum = static_cast<std::uint16_t>(30 * p[3 * i + 2] + 59 * p[3 * i + 1] + 11 * p[3 * i]);
    auto y = static_cast<std::uint8_t>(sum / 100);
    p[3 * i] = y;
    p[3 * i + 1] = y;
    p[3 * i + 2] = y;
  }
}

}  // namespace

int GrayRegion(const ImageRegion& region) {
  // About three times an inversion's work per pixel.
  return ForEachRegionRow<RowOrder::kIndependent>(
      region, [](const RegionRow& row) { GrayRow(row.pixels, row.count); }, 3);
}

}  // namespace kavora
