// Mirror y: columns exchange places left to right.
#include <algorithm>

#include "image/parallel_rows.h"
#include "ops/point_operations.h"
#include "ops/region_rows.h"

namespace kavora {
namespace {

// Exchanges pixels left + i and right - i for i in [first, last).
void SwapColumns(std::uint8_t* row, int left, int right, int first, int last) {
  std::uint8_t* a = row + 3 * (left + first);
  std::uint8_t* b = row + 3 * (right - first);
  for (int i = first; i < last; ++i, a += 3, b -= 3) {
    std::uint8_t t0 = a[0], t1 = a[1], t2 = a[2];
    a[0] = b[0], a[1] = b[1], a[2] = b[2];
    b[0] = t0, b[1] = t1, b[2] = t2;
  }
}

}  // namespace

int MirrorYImage(ImageBlock image) {
  PixelCursor c;
  if (LockImage(image, c) == 0) return 0;
  if (c.bitsPerPixel == 24) {
    ParallelRows(0, c.height, c.width, [&](int first, int last) {
      for (int y = first; y < last; ++y) SwapColumns(ImageRow(c, y), 0, c.width - 1, 0, c.width / 2);
    });
  }
  GmemUnlock(image);
  return 1;
}

int MirrorYRegion(const ImageRegion& region) {
  if (region.width < 2) return 0;
  PixelCursor c;
  if (LockImage(region.image, c) == 0) return 0;
  RegionWalk walk = ClipRegion(c, region.x, region.y, 1, region.height);
  int left = region.x;
  int right = region.x + region.width - 1;
  // Pairs (left + i, right - i) with both columns inside the image.
  int first = std::max({0, -left, right - (c.width - 1)});
  int last = std::min({region.width / 2, c.width - left, right + 1});
  if (!walk.rows.Empty() && first < last) {
    ParallelRows(walk.rows.first, walk.rows.last, region.width, [&](int j0, int j1) {
      for (int j = j0; j < j1; ++j) SwapColumns(ImageRow(c, region.y + j), left, right, first, last);
    });
  }
  GmemUnlock(region.image);
  return 1;
}

}  // namespace kavora
