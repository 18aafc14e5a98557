#include "ops/channel_tables.h"

#include "ops/region_rows.h"

namespace kavora {

int ApplyChannelTables(const ImageRegion& region, const ChannelTable& blue, const ChannelTable& green,
                       const ChannelTable& red) {
  return ForEachRegionRow<RowOrder::kIndependent>(region, [&](const RegionRow& row) {
    std::uint8_t* p = row.pixels;
    for (int n = row.count; n > 0; --n, p += 3) {
      p[0] = blue[p[0]];
      p[1] = green[p[1]];
      p[2] = red[p[2]];
    }
  });
}

}  // namespace kavora
