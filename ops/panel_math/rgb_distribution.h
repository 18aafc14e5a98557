// The RGB colour distribution: counts of each red, green, blue and
// integer luminance value over the pixels of a region.
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora {

struct RgbDistribution {
  std::int16_t valid = 0;  // 1 once counted
  std::int32_t red[256] = {};
  std::int32_t green[256] = {};
  std::int32_t blue[256] = {};
  std::int32_t luminance[256] = {};
};

// Counts the region's pixels that lie inside the image. 0 (record left as
// it was) when there is no image or it cannot be locked; else 1.
int ComputeRgbDistribution(const ImageRegion& region, RgbDistribution& record);

}  // namespace kavora
