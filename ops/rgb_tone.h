// RGB tone operations: one parameter per channel (r, g, b), applied in
// place to the pixels of the region inside the image. Each returns 1 (0
// only when the image cannot be locked).
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora {

// v + p, clamped to 0..255.
int RgbAdd(const ImageRegion& region, std::int16_t r, std::int16_t g, std::int16_t b);
// v * p / 100, clamped.
int RgbMultiply1(const ImageRegion& region, std::int16_t r, std::int16_t g, std::int16_t b);
// Below 50 towards black, above 50 towards white, by p.
int RgbMultiply2(const ImageRegion& region, std::int16_t r, std::int16_t g, std::int16_t b);

}  // namespace kavora
