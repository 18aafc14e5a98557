// Mirror y: columns exchange places left to right.
#include <algorithm>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "ops/point_operations.h"
#include "ops/region_rows.h"
#include "ops/reverse_pixels.h"

namespace kavora {

int MirrorYImage(ImageBlock image) {
  const ImageLock lock(image);
  if (!lock.Locked()) return 0;
  const PixelCursor& c = lock.Cursor();
  if (c.bitsPerPixel == 24) {
    ParallelRows(0, c.height, c.width, [&](int first, int last) {
      // Bottom row first: memory order, as the rows are stored bottom-up.
      for (int y = last - 1; y >= first; --y) SwapColumns(ImageRow(c, y), 0, c.width - 1, 0, c.width / 2);
    });
  }
  return 1;
}

int MirrorYRegion(const ImageRegion& region) {
  if (region.width < 2) return 0;
  const ImageLock lock(region.image);
  if (!lock.Locked()) return 0;
  const PixelCursor& c = lock.Cursor();
  RegionWalk walk = ClipRegion(c, region.x, region.y, 1, region.height);
  int left = region.x;
  int right = region.x + region.width - 1;
  // Pairs (left + i, right - i) with both columns inside the image.
  int first = std::max({0, -left, right - (c.width - 1)});
  int last = std::min({region.width / 2, c.width - left, right + 1});
  if (!walk.rows.Empty() && first < last) {
    ParallelRows(walk.rows.first, walk.rows.last, region.width, [&](int j0, int j1) {
      for (int j = j1 - 1; j >= j0; --j) SwapColumns(ImageRow(c, region.y + j), left, right, first, last);
    });
  }
  return 1;
}

}  // namespace kavora
