// Mirror x: rows exchange places top to bottom.
#include <algorithm>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "ops/point_operations.h"
#include "ops/region_rows.h"
#include "ops/vector_clones.h"

namespace kavora {
namespace {

// Exchanges n bytes of two rows that do not overlap.
KAVORA_VECTOR_CLONES void SwapBytes(std::uint8_t* __restrict a, std::uint8_t* __restrict b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t t = a[i];
    a[i] = b[i];
    b[i] = t;
  }
}

}  // namespace

int MirrorXImage(ImageBlock image) {
  const ImageLock lock(image);
  if (!lock.Locked()) return 0;
  const PixelCursor& c = lock.Cursor();
  if (c.bitsPerPixel == 24) {
    std::size_t bytes = 3 * static_cast<std::size_t>(std::max<int>(c.width, 0));
    // Each pair of rows is exchanged by one thread; pairs are independent.
    ParallelRows(0, c.height / 2, 2L * c.width, [&](int first, int last) {
      for (int y = first; y < last; ++y) SwapBytes(ImageRow(c, y), ImageRow(c, c.height - 1 - y), bytes);
    });
  }
  return 1;
}

int MirrorXRegion(const ImageRegion& region) {
  if (region.height < 2) return 0;
  const ImageLock lock(region.image);
  if (!lock.Locked()) return 0;
  const PixelCursor& c = lock.Cursor();
  // Columns inside the image; rows are paired about the region's middle.
  RegionWalk walk = ClipRegion(c, region.x, region.y, region.width, 1);
  if (!walk.columns.Empty() && c.bitsPerPixel == 24) {
    std::size_t bytes = 3 * static_cast<std::size_t>(walk.columns.Count());
    int x = region.x + walk.columns.first;
    for (int i = 0; i < region.height / 2; ++i) {
      int top = region.y + i;
      int bottom = region.y + region.height - 1 - i;
      if (top < 0 || top >= c.height || bottom < 0 || bottom >= c.height) continue;
      std::uint8_t* a = ImageRow(c, top) + 3 * x;
      SwapBytes(a, ImageRow(c, bottom) + 3 * x, bytes);
    }
  }
  return 1;
}

}  // namespace kavora
