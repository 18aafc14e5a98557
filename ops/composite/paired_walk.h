// The walk shared by the operations that combine a source region into a
// destination: for each offset (j, i) of the source's size, the source
// pixel at (source x + j, source y + i) and the destination pixel at
// (destination x + j, destination y + i), rows from the top and pixels from
// the left, skipping positions outside either image and source pixels
// equal to the key colour. Both images are locked for the call. The visit
// may run on several threads at once (for two different images).
#pragma once

#include <algorithm>
#include <cstdint>

#include "image/image_lock.h"
#include "image/parallel_rows.h"
#include "image/region_clip.h"
#include "ops/pixel_arithmetic.h"

namespace kavora {

// Calls visit(sourcePixel, destinationPixel) with pointers to the blue,
// green, red bytes of each pair. inset leaves out that many offsets at
// each edge of the source's size. 0 when an image cannot be locked.
template <typename Visit>
int WalkRegionPairs(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int inset,
                    Visit visit) {
  ImagePairLock lock(destination.image, source.image);
  if (!lock.Locked()) return 0;
  RegionWalk walk = ClipPairedRegions(lock.Destination(), destination.x, destination.y, lock.Source(), source);
  walk.columns = {std::max(walk.columns.first, inset), std::min(walk.columns.last, source.width - inset)};
  walk.rows = {std::max(walk.rows.first, inset), std::min(walk.rows.last, source.height - inset)};
  if (walk.Empty()) return 1;
  auto rows = [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      const std::uint8_t* s = ImageRow(lock.Source(), source.y + i) + 3 * (source.x + walk.columns.first);
      std::uint8_t* d = ImageRow(lock.Destination(), destination.y + i) + 3 * (destination.x + walk.columns.first);
      for (int n = walk.columns.Count(); n > 0; --n, s += 3, d += 3) {
        if (MakeColour(s[2], s[1], s[0]) == key) continue;
        visit(s, d);
      }
    }
  };
  // Rows are independent only when the walk reads another image than it
  // writes; within one image a row may read what an earlier row wrote.
  if (destination.image == source.image) {
    rows(walk.rows.first, walk.rows.last);
  } else {
    ParallelRows(walk.rows.first, walk.rows.last, walk.columns.Count(), rows);
  }
  return 1;
}

}  // namespace kavora
