// Clipping of region walks to their images, done once per region so that
// the pixel loops can run over row pointers without per-pixel tests.
#pragma once

#include <algorithm>

#include "image/image_block.h"

namespace kavora {

// Offsets t in [first, last) of a walk of n steps starting at a and b such
// that a + t lies in [0, limitA) and b + t in [0, limitB).
struct OffsetRange {
  int first = 0;
  int last = 0;
  bool Empty() const { return last <= first; }
  int Count() const { return last - first; }
};

inline OffsetRange CommonOffsets(int n, int a, int limitA, int b, int limitB) {
  return {std::max({0, -a, -b}), std::min({n, limitA - a, limitB - b})};
}

// The part of a region inside its image, as offsets from the region's
// origin. Empty for images that are not 24 bits per pixel (their pixels
// read as absent).
struct RegionWalk {
  OffsetRange columns;
  OffsetRange rows;
  bool Empty() const { return columns.Empty() || rows.Empty(); }
};

inline RegionWalk ClipRegion(const PixelCursor& image, int x, int y, int width, int height) {
  if (image.bitsPerPixel != 24) return {};
  return {CommonOffsets(width, x, image.width, x, image.width),
          CommonOffsets(height, y, image.height, y, image.height)};
}

// The offsets of a walk over the source region's size at which both the
// source pixel and the destination pixel (destination origin dx, dy) lie
// inside their images.
inline RegionWalk ClipPairedRegions(const PixelCursor& destination, int dx, int dy, const PixelCursor& source,
                                    const ImageRegion& region) {
  if (destination.bitsPerPixel != 24 || source.bitsPerPixel != 24) return {};
  return {CommonOffsets(region.width, region.x, source.width, dx, destination.width),
          CommonOffsets(region.height, region.y, source.height, dy, destination.height)};
}

}  // namespace kavora
