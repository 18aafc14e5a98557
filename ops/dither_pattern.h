// Ordered dither: DitherPattern records (65 signed 16-bit words: the matrix
// size n, then an 8 x 8 threshold matrix of which the top-left n x n cells
// are used), the six built-in patterns, and the dither of a region.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_block.h"

namespace kavora {

struct DitherPattern {
  std::int16_t size = 0;                      // 2, 4 or 8
  std::array<std::int16_t, 64> thresholds{};  // row by row, 8 words a row
};
static_assert(sizeof(DitherPattern) == 130, "DitherPattern is 65 words");

// The built-in pattern of dither mode 2..7; null for the other modes (1 and
// 8 change no pixel).
const DitherPattern* BuiltInDitherPattern(int mode);

// Each pixel of the region inside the image becomes black when its
// luminance, reduced to the pattern's range, is below the threshold at its
// position counted from the region's corner, else white. 0 (no change) for
// a size other than 2, 4 or 8, or when the image cannot be locked.
int DitherRegion(const ImageRegion& region, const DitherPattern& pattern);

}  // namespace kavora
