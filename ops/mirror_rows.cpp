// Mirror x: rows exchange places top to bottom.
#include <algorithm>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "ops/point_operations.h"
#include "ops/region_rows.h"

namespace kavora {

int MirrorXImage(ImageBlock image) {
  const ImageLock lock(image);
  if (!lock.Locked()) return 0;
  const PixelCursor& c = lock.Cursor();
  if (c.bitsPerPixel == 24) {
    std::size_t bytes = 3 * static_cast<std::size_t>(std::max<int>(c.width, 0));
    // Each pair of rows is exchanged by one thread; pairs are independent.
    ParallelRows(0, c.height / 2, 2L * c.width, [&](int first, int last) {
      for (int y = first; y < last; ++y)
        std::swap_ranges(ImageRow(c, y), ImageRow(c, y) + bytes, ImageRow(c, c.height - 1 - y));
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
      std::swap_ranges(a, a + bytes, ImageRow(c, bottom) + 3 * x);
    }
  }
  return 1;
}

}  // namespace kavora
