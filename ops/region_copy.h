// The block helpers shared by cropping, pasting and region moves: copying a
// rectangle between images and filling a rectangle with one colour. Pixels
// outside their images are left alone.
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora {

// Copies the source rectangle to (destination.x, destination.y) of the
// destination image (its width and height are not used); 1.
int CopyRegion(const ImageRegion& destination, const ImageRegion& source);
// Paints every pixel of the rectangle inside the image; 1.
int FillRegion(const ImageRegion& region, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace kavora
