/*
 * Maps each colour channel of the region's pixels in place through its own 256-entry table,
 * reduced to bytes before the pixel loop.
 */
#include "panels/apply_tone_table.h"

#include <cstdint>

#include "effects/region_clip.h"
#include "image/memory_guard.h"

namespace kavora {
namespace {

// Low bytes of one table, as the per-byte lookup of the pixel loop.
struct ByteTable {
  std::uint8_t value[256];
};

ByteTable LowBytes(const std::uint16_t* table) {
  ByteTable bytes{};
  // Higher bits are dropped, not clamped: an entry of 0x0100 becomes 0.
  for (int i = 0; i < 256; ++i) bytes.value[i] = static_cast<std::uint8_t>(table[i] & 0xFF);
  return bytes;
}

}  // namespace

int ApplyToneTable(const ImageRegion& region, const GammaTableRecord& record) {
  if (record.type == 0) return 0;
  PixelCursor cursor;
  if (!LockImage(region.image, cursor)) return 0;
  const RegionWalk walk = ClipRegion(cursor, region.x, region.y, region.width, region.height);
  const ByteTable red = LowBytes(record.red);
  const ByteTable green = LowBytes(record.green);
  const ByteTable blue = LowBytes(record.blue);
  // Walk rows and columns are offsets from the region's corner; an empty walk changes no pixel but
  // still reaches the unlock and returns 1.
  for (int i = walk.rows.first; i < walk.rows.last && !walk.Empty(); ++i) {
    std::uint8_t* p = ImageRow(cursor, region.y + i) + 3 * (region.x + walk.columns.first);
    for (int n = walk.columns.Count(); n > 0; --n, p += 3) {
      // Pixels are stored blue first, hence the reversed table order.
      p[0] = blue.value[p[0]];
      p[1] = green.value[p[1]];
      p[2] = red.value[p[2]];
    }
  }
  GmemUnlock(region.image);
  return 1;
}

}  // namespace kavora
