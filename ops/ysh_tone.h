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

// How YshTone converts: by the certified fast route of ops/ysh_rotation.h
// where it serves the parameters, each pixel it cannot decide by the plain
// evaluation (in the widest vector lanes the processor has, in four as
// where there is no AVX-512, or one pixel at a time as without vectors);
// or every pixel by the plain evaluation. The same bits every way.
enum class YshRoute { Fast, FastFourLanes, FastOneLane, Plain };

// The pixels a call converted, and how many of them the plain evaluation.
struct YshToneCount {
  long pixels = 0;
  long plain = 0;
};

// Converts every pixel of the region inside the image in place; 1 (0 only
// when the image cannot be locked). count, when given, receives the counts.
int YshTone(const ImageRegion& region, std::int16_t brightness, std::int16_t saturation, std::int16_t hue,
            YshRoute route = YshRoute::Fast, YshToneCount* count = nullptr);

}  // namespace kavora
