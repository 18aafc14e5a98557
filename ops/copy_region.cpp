/*
 * Locks both images, clips the rectangle to one walk of offsets and adds each offset to both
 * corners, so source and target rows stay paired.
 */
#include "ops/copy_region.h"

#include <cstring>

#include "image/image_lock.h"
#include "image/region_clip.h"

namespace kavora {

int CopyRegion(const ImageRegion& destination, const ImageRegion& source) {
  ImagePairLock lock(destination.image, source.image);
  if (!lock.Locked()) return 0;
  const PixelCursor& to = lock.Destination();
  const PixelCursor& from = lock.Source();
  RegionWalk walk = ClipPairedRegions(to, destination.x, destination.y, from, source);
  if (!walk.Empty()) {
    std::size_t bytes = 3 * static_cast<std::size_t>(walk.columns.Count());
    int first = walk.rows.first;
    int last = walk.rows.last;
    // Within one image, walk away from the overlap so no row is read after
    // it was written.
    bool upwards = destination.image == source.image && destination.y > source.y;
    for (int n = 0; n < last - first; ++n) {
      // With source.y 0, destination.y 2 and five rows, j runs from 4 down to 0: row 4 is read
      // before row 2 is copied onto it.
      int j = upwards ? last - 1 - n : first + n;
      std::uint8_t* out = ImageRow(to, destination.y + j) + 3 * (destination.x + walk.columns.first);
      const std::uint8_t* in = ImageRow(from, source.y + j) + 3 * (source.x + walk.columns.first);
      // When both y are equal in one image the two spans can overlap, which memcpy does not allow.
      std::memmove(out, in, bytes);
    }
  }
  return 1;
}

}  // namespace kavora
