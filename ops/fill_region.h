// Filling a rectangle of an image with one colour. Pixels outside the image
// are left alone.
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora {

// Paints every pixel of the rectangle inside the image; 1.
int FillRegion(const ImageRegion& region, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace kavora
