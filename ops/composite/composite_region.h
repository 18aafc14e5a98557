// Compositing a source region into a destination at the destination's
// origin, pixel by pixel over the source's size. Source pixels equal to
// the key colour are skipped (-1 is no key); positions outside either
// image are skipped. Each returns 1, or 0 when an image cannot be locked.
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora {

// The source region of a composite with a second image: its top-left part
// of the selection's size, no larger than the second image.
ImageRegion SecondImageSource(ImageBlock second, const ImageRegion& selection);

// n = (s * p) / 100 + (d * (100 - p)) / 100, p first clamped to 0..100.
int BlendRegion(const ImageRegion& destination, const ImageRegion& source, std::int32_t keyColour, int percent);

// n = (s + d) / 2, no key.
int AverageRegion(const ImageRegion& destination, const ImageRegion& source);

// n = s + d - k with k the key's value in that channel, clamped to 0..255.
int ReliefAddRegion(const ImageRegion& destination, const ImageRegion& source, std::int32_t keyColour);

}  // namespace kavora
