/*
 * Inverts a region in place by complementing each colour byte (v becomes 255 - v), so a second run
 * restores it.
 */
#include "ops/point_operations.h"
#include "ops/region_rows.h"
#include "ops/vector_clones.h"

namespace kavora {
namespace {

KAVORA_VECTOR_CLONES void InvertBytes(std::uint8_t* __restrict p, int count) {
  for (int i = 0; i < count; ++i) p[i] = static_cast<std::uint8_t>(~p[i]);
}

}  // namespace

int InvertRegion(const ImageRegion& region) {
  return ForEachRegionRow<RowOrder::kIndependent>(region, [](const RegionRow& row) {
    // The row counts pixels, InvertBytes counts bytes.
    InvertBytes(row.pixels, 3 * row.count);
  });
}

}  // namespace kavora
