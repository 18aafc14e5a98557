// The benchmarks' test picture: a deterministic 24-bit image of smooth
// gradients plus per-pixel noise, the kind of content a photo has (long
// runs of similar colours, few exact repeats).
#pragma once

#include <cstdint>

#include "image/image_block.h"

namespace kavora::bench {

// The largest image the editor handles.
inline constexpr int kLargestWidth = 8192;
inline constexpr int kLargestHeight = 2560;

// The colour value at (x, y) of a width x height picture; the same on every
// machine (integer arithmetic and a fixed hash, no libm).
std::int32_t BenchPictureColour(int x, int y, int width, int height);

// A new image holding the picture, or 0 when it cannot be made.
ImageBlock MakeBenchPicture(int width, int height);

}  // namespace kavora::bench
