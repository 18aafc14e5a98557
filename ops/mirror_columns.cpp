// Mirror y: columns exchange places left to right.
#include <algorithm>

#include "ops/point_operations.h"
#include "ops/region_rows.h"

namespace kavora {
namespace {

// Exchanges pixels left + i and right - i for i in [first, last).
void SwapColumns(std::uint8_t* row, int left, int right, int first, int last) {
  for (int i = first; i < last; ++i) std::swap_ranges(row + 3 * (left + i), row + 3 * (left + i) + 3, row + 3 * (right - i));
}

}  // namespace

int MirrorYImage(ImageBlock image) {
  PixelCursor c;
  if (LockImage(image, c) == 0) return 0;
  if (c.bitsPerPixel == 24) {
    for (int y = 0; y < c.height; ++y) SwapColumns(ImageRow(c, y), 0, c.width - 1, 0, c.width / 2);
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
    for (int j = walk.rows.first; j < walk.rows.last; ++j) SwapColumns(ImageRow(c, region.y + j), left, right, first, last);
  }
  GmemUnlock(region.image);
  return 1;
}

}  // namespace kavora
