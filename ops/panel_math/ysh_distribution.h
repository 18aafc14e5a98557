// The YSH colour distribution: counts of the integer luminance, saturation
// and hue of a region's pixels, and the mean colour of each hue.
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora {

struct YshDistribution {
  std::int16_t valid = 0;  // 1 once counted
  std::int32_t luminance[256] = {};
  std::int32_t saturation[256] = {};
  std::int32_t hue[360] = {};
  std::uint32_t hueColour[360] = {};  // 0x00BBGGRR, black for hues without pixels
  // Per hue, scratch of the computation; 64-bit so that the largest image
  // of one hue (8192 x 2560 pixels of luminance 255) cannot overflow them.
  std::int64_t luminanceSum[360] = {};
  std::int64_t saturationSum[360] = {};
};

// Counts the region's pixels that lie inside the image and fills the hue
// colours. 0 (record left as it was) when there is no image or it cannot
// be locked; else 1.
int ComputeYshDistribution(const ImageRegion& region, YshDistribution& record);

// The colour of luminance y, saturation s and hue h (degrees) by the YSH
// back conversion at brightness 100, as 0x00BBGGRR.
std::uint32_t HueSampleColour(std::int16_t y, std::int16_t s, std::int16_t h);

}  // namespace kavora
