// The relief composites with a mask image: the mask is embossed, turned
// grey and its deviation from grey 128 added to the destination.
#pragma once

#include "image/image_block.h"

namespace kavora {

enum class MaskRelief {
  kSharp,  // the wider, stronger relief kernel
  kSoft,   // the fixed emboss record
};

// Filters the mask region in place with the relief's kernel (unfiltered
// when the filter cannot run), makes it grey, and adds it to the
// destination at the destination's origin with key grey 128. 1, or 0 when
// an image cannot be locked.
int MaskComposite(const ImageRegion& destination, const ImageRegion& mask, MaskRelief relief);

}  // namespace kavora
