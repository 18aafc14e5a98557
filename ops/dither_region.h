// The ordered dither of a region with a DitherPattern.
#pragma once

#include "image/image_block.h"
#include "ops/dither_pattern.h"

namespace kavora {

// Each pixel of the region inside the image becomes black when its
// luminance, reduced to the pattern's range, is below the threshold at its
// position counted from the region's corner, else white. 0 (no change) for
// a size other than 2, 4 or 8, or when the image cannot be locked.
int DitherRegion(const ImageRegion& region, const DitherPattern& pattern);

}  // namespace kavora
