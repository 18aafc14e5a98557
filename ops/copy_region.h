// Copying a rectangle between images (or within one), as cropping, pasting
// and region moves do. Pixels outside their images are left alone.
#pragma once

#include "image/image_block.h"

namespace kavora {

// Copies the source rectangle to (destination.x, destination.y) of the
// destination image (its width and height are not used); 1.
int CopyRegion(const ImageRegion& destination, const ImageRegion& source);

}  // namespace kavora
