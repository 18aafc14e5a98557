/*
 * Reduces the record's three 16-bit tables to byte tables and applies them in blue, green, red
 * order.
 */
#include "ops/panel_math/apply_tone_table.h"

#include "ops/channel_tables.h"

namespace kavora {

int ApplyToneTable(const ImageRegion& region, const GammaTableRecord& record) {
  if (record.type == 0 || region.image == 0) return 0;
  auto lowBytes = [](const std::uint16_t* table) {
    // The high byte is dropped, not clamped: 0x0123 gives 0x23.
    return MakeChannelTable([table](int v) { return static_cast<std::uint8_t>(table[v] & 0xFF); });
  };
  return ApplyChannelTables(region, lowBytes(record.blue), lowBytes(record.green), lowBytes(record.red));
}

}  // namespace kavora
