/*
 * Generates a synthetic picture from colour ramps, a diagonal band and noise. Each pixel depends
 * only on its position and the picture's size, so the same size gives the same picture on every
 * run and timings stay comparable.
 */
#include "bench/common/bench_picture.h"

#include "image/image_lock.h"

namespace kavora::bench {
namespace {

// A 32-bit mix of the position and channel (the finaliser of a common
// 64-bit hash, cut to 32 bits).
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t channel) {
  // x fills the upper half and y the lower, so no two positions share a key; the unsigned products
  // wrap by design.
  std::uint64_t z = (std::uint64_t{x} << 32 | y) * 0x9E3779B97F4A7C15ull + channel;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Noise in -12..12.
int Noise(int x, int y, int channel) {
  return static_cast<int>(
             Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(channel)) %
             25u) -
         12;
}

}  // namespace

std::int32_t BenchPictureColour(int x, int y, int width, int height) {
  // Dividing by the last index lets the ramps reach their end values; a side of 1 uses 1 to avoid
  // dividing by zero.
  int w = width > 1 ? width - 1 : 1;
  int h = height > 1 ? height - 1 : 1;
  // Three ramps in different directions plus a soft diagonal band.
  int red = 20 + 190 * x / w + 30 * y / h;
  int green = 30 + 180 * y / h + 40 * (w - x) / w;
  int blue = 240 - 200 * (x + y) / (w + h);
  int band = (x + 2 * y) % 512;
  // Folds 0..511 into a triangle: 255 and 256 both give 255, and 511 gives 0. Red then shifts by
  // -16..15 and blue the opposite way.
  band = band < 256 ? band : 511 - band;
  red = red + (band - 128) / 8;
  blue = blue + (128 - band) / 8;
  // The clamp is needed: red can add up to 20 + 190 + 30 + 15 + 12 = 267.
  return MakeColour(Clamp(red + Noise(x, y, 0)), Clamp(green + Noise(x, y, 1)), Clamp(blue + Noise(x, y, 2)));
}

ImageBlock MakeBenchPicture(int width, int height) {
  ImageBlock image = CreateImage(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  if (image == 0) return image;
  const ImageLock lock(image);
  if (!lock.Locked()) return image;
  const PixelCursor& cursor = lock.Cursor();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = ImageRow(cursor, y);
    for (int x = 0; x < width; ++x, p += 3) {
      const std::int32_t colour = BenchPictureColour(x, y, width, height);
      p[0] = static_cast<std::uint8_t>(ColourBlue(colour));
      p[1] = static_cast<std::uint8_t>(ColourGreen(colour));
      p[2] = static_cast<std::uint8_t>(ColourRed(colour));
    }
  }
  return image;
}

}  // namespace kavora::bench
