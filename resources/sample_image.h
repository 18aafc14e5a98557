// The sample picture the editor opens when it is started without a file:
// drawn by code (a sky, a sun, two mountain ridges, a lake and a colour
// chart), so that every tool has edges, gradients and flat colours to show.
#pragma once

#include <string>

#include "image/image_block.h"

namespace kavora {

inline constexpr int kSampleWidth = 320;
inline constexpr int kSampleHeight = 240;

// A new image with the sample picture, or 0.
ImageBlock MakeSampleImage();
// Writes the sample picture as a BMP file; 1 when written.
int WriteSampleImage(const std::string& path);

}  // namespace kavora
