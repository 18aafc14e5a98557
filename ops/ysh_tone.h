// The YSH tone operation: each pixel is taken into the YSH colour model
// (double precision), its saturation scaled, its hue turned, and converted
// back, scaled by the brightness.
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora {

// The converted colour of one pixel (R, G, B in the colour-value layout).
std::int32_t YshToneColour(int red, int green, int blue, std::int16_t brightness, std::int16_t saturation,
                           std::int16_t hue);
// Converts every pixel of the region inside the image in place; 1 (0 only
// when the image cannot be locked).
int YshTone(const ImageRegion& region, std::int16_t brightness, std::int16_t saturation, std::int16_t hue);

}  // namespace kavora
