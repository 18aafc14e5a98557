// The three colour ramps: one set of channels rising by one level per
// pixel to the right, the other downward, from 0 at the region's top-left
// corner and restarting every 256 pixels.
#pragma once

#include "image/image_block.h"

namespace kavora {

// Ramp g over the region's pixels inside the image (j, i: offsets from the
// region's origin, taken modulo 256):
//   1: red j, green i, blue i;  2: red i, green j, blue j;  3: red i, green i, blue j.
// 1, or 0 for g outside 1..3 or an image that cannot be locked.
int GradientRegion(const ImageRegion& region, int g);

}  // namespace kavora
