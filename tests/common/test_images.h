// Helpers for tests of region operations: images built from colour
// functions, their pixels as a vector, random images and regions, and a
// handle that frees its image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "image/image_block.h"
#include "image/memory_guard.h"

namespace kavora::testing {

// Frees its image when it goes out of scope.
class OwnedImage {
 public:
  explicit OwnedImage(ImageBlock handle) : handle_(handle) {}
  ~OwnedImage() { GmemFree(handle_); }
  OwnedImage(const OwnedImage&) = delete;
  OwnedImage& operator=(const OwnedImage&) = delete;
  ImageBlock get() const { return handle_; }

 private:
  ImageBlock handle_;
};

// The grey colour of level v.
constexpr std::int32_t Grey(int v) { return MakeColour(v, v, v); }

using ColourAt = std::function<std::int32_t(int x, int y)>;

inline ImageBlock MakeImage(int width, int height, const ColourAt& colour) {
  const ImageBlock image = CreateImage(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  PixelCursor cursor;
  if (image == 0 || !LockImage(image, cursor)) return image;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) PutImagePixel(cursor, x, y, colour(x, y));
  }
  GmemUnlock(image);
  return image;
}

inline ImageBlock MakeUniformImage(int width, int height, std::int32_t colour) {
  const ImageBlock image = CreateImage(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  PixelCursor cursor;
  if (image == 0 || !LockImage(image, cursor)) return image;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = ImageRow(cursor, y);
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = static_cast<std::uint8_t>(ColourBlue(colour));
      p[1] = static_cast<std::uint8_t>(ColourGreen(colour));
      p[2] = static_cast<std::uint8_t>(ColourRed(colour));
    }
  }
  GmemUnlock(image);
  return image;
}

inline ImageBlock MakeRandomImage(int width, int height, std::mt19937& random) {
  std::uniform_int_distribution<int> channel(0, 255);
  return MakeImage(width, height,
                   [&](int, int) { return MakeColour(channel(random), channel(random), channel(random)); });
}

// The index of pixel (x, y) among pixels kept row by row, width a row (as
// PixelsOf gives them).
constexpr std::size_t PixelIndex(int width, int x, int y) { return static_cast<std::size_t>(y * width + x); }

// Pixels row by row from the top; -1 for an image that is not 24-bit.
inline std::vector<std::int32_t> PixelsOf(ImageBlock image) {
  PixelCursor cursor;
  std::vector<std::int32_t> pixels;
  if (!LockImage(image, cursor)) return pixels;
  for (int y = 0; y < cursor.height; ++y) {
    for (int x = 0; x < cursor.width; ++x) pixels.push_back(GetImagePixel(cursor, x, y));
  }
  GmemUnlock(image);
  return pixels;
}

inline std::int32_t PixelAt(ImageBlock image, int x, int y) {
  return GetRegionPixel(ImageRegion{image, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1, 1});
}

// The slow, obvious walk of a region: visit(cursor, x, y, pixel) for each
// of its pixels inside the image, rows from the top, through the
// bounds-testing pixel get.
template <typename Visit>
void ForEachRegionPixel(const ImageRegion& region, Visit visit) {
  PixelCursor cursor;
  if (!LockImage(region.image, cursor)) return;
  for (int i = 0; i < region.height; ++i) {
    for (int j = 0; j < region.width; ++j) {
      const std::int32_t pixel = GetImagePixel(cursor, region.x + j, region.y + i);
      if (pixel != kNoPixel) visit(cursor, region.x + j, region.y + i, pixel);
    }
  }
  GmemUnlock(region.image);
}

// A region that may start before the image and reach past its far edges.
inline ImageRegion RandomRegion(ImageBlock image, int width, int height, std::mt19937& random) {
  std::uniform_int_distribution<int> x(-3, width + 1);
  std::uniform_int_distribution<int> y(-3, height + 1);
  std::uniform_int_distribution<int> w(0, width + 4);
  std::uniform_int_distribution<int> h(0, height + 4);
  return ImageRegion{image, static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random)),
                     static_cast<std::int16_t>(w(random)), static_cast<std::int16_t>(h(random))};
}

}  // namespace kavora::testing
