/*
 * Each operation supplies only the rule for one pixel pair and leaves locking, clipping and key
 * skipping to WalkRegionPairs, whose result it returns; inset 0 keeps the source's outermost
 * pixels in.
 */
#include "ops/composite/composite_region.h"

#include <algorithm>

#include "ops/composite/paired_walk.h"

namespace kavora {

ImageRegion SecondImageSource(ImageBlock second, const ImageRegion& selection) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  // A size that cannot be read gives an empty region, so a walk over it visits no pixel.
  if (GetImageSize(second, width, height) == 0) return ImageRegion{second, 0, 0, 0, 0};
  return ImageRegion{second, 0, 0, std::min(selection.width, width), std::min(selection.height, height)};
}

int BlendRegion(const ImageRegion& destination, const ImageRegion& source, std::int32_t keyColour, int percent) {
  const int p = std::clamp(percent, 0, 100);
  // The two terms of the rule, each divided on its own, as tables.
  std::uint8_t sourceTerm[256];
  std::uint8_t destinationTerm[256];
  for (int v = 0; v < 256; ++v) {
    // Each term rounds down by itself, so at p = 50 two channels of 255 give 127 + 127 = 254.
    sourceTerm[v] = static_cast<std::uint8_t>((v * p) / 100);
    destinationTerm[v] = static_cast<std::uint8_t>((v * (100 - p)) / 100);
  }
  return WalkRegionPairs(destination, source, keyColour, 0, [&](const std::uint8_t* s, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c) d[c] = ClampChannel(sourceTerm[s[c]] + destinationTerm[d[c]]);
  });
}

int AverageRegion(const ImageRegion& destination, const ImageRegion& source) {
  return WalkRegionPairs(destination, source, kNoPixel, 0, [](const std::uint8_t* s, std::uint8_t* d) {
    // The sum is an int and is halved once, so 255 and 255 stay 255.
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] + d[c]) / 2);
  });
}

int ReliefAddRegion(const ImageRegion& destination, const ImageRegion& source, std::int32_t keyColour) {
  // The key's channels in byte order blue, green, red.
  const int key[3] = {ColourBlue(keyColour), ColourGreen(keyColour), ColourRed(keyColour)};
  return WalkRegionPairs(destination, source, keyColour, 0, [&](const std::uint8_t* s, std::uint8_t* d) {
    // The key value is neutral: with key 128, s = 200 raises d = 100 to 172.
    for (int c = 0; c < 3; ++c) d[c] = ClampChannel(s[c] + d[c] - key[c]);
  });
}

}  // namespace kavora
