// Walks the rows of the part of a region that lies inside its 24-bit image:
// locks the image, clips the region once, hands each row's first pixel to
// the row function, and unlocks.
#pragma once

#include <cstdint>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "image/region_clip.h"

namespace kavora {

// One clipped row: pixels[0..3*count) are the region's pixels on image row
// y, starting at region column column (offset from the region's left).
struct RegionRow {
  std::uint8_t* pixels;
  int count;
  int y;       // image row, from the top
  int row;     // offset from the region's top
  int column;  // offset of pixels[0] from the region's left
};

enum class RowOrder {
  kInOrder,      // rows one after another, top first
  kIndependent,  // each row reads and writes only its own pixels: rows may run on worker threads, in
                 // any order
};

// 0 when the image cannot be locked, else 1 (also when nothing is inside).
// passes: the work per pixel for the split over threads (ParallelRows).
template <RowOrder Order = RowOrder::kInOrder, typename RowFunction>
int ForEachRegionRow(const ImageRegion& region, RowFunction&& function, int passes = 1) {
  const ImageLock lock(region.image);
  if (!lock.Locked()) return 0;
  const PixelCursor& cursor = lock.Cursor();
  RegionWalk walk = ClipRegion(cursor, region.x, region.y, region.width, region.height);
  if (!walk.Empty()) {
    int x = region.x + walk.columns.first;
    auto row = [&](int j) {
      int y = region.y + j;
      function(RegionRow{ImageRow(cursor, y) + 3 * x, walk.columns.Count(), y, j, walk.columns.first});
    };
    if constexpr (Order == RowOrder::kIndependent) {
      // Bottom row first: the rows are stored bottom-up, so this walks
      // memory forwards, which the hardware prefetches best.
      ParallelRows(
          walk.rows.first, walk.rows.last, walk.columns.Count(),
          [&](int first, int last) {
            for (int j = last - 1; j >= first; --j) row(j);
          },
          passes);
    } else {
      for (int j = walk.rows.first; j < walk.rows.last; ++j) row(j);
    }
  }
  return 1;
}

}  // namespace kavora
