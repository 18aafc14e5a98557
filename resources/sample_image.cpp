/*
 * Paints the sample picture pixel by pixel: SamplePixel picks a colour from the position alone,
 * and MakeSampleImage stores it in a new locked image. WriteSampleImage builds the same picture
 * and hands it to the BMP writer.
 */
#include "resources/sample_image.h"

#include <cmath>

#include "image/bmp_file.h"
#include "image/image_lock.h"

namespace kavora {
namespace {

struct Colour {
  int r;
  int g;
  int b;
};

constexpr int kHorizon = 150;
constexpr int kChartTop = 200;

// Gives a at t = 0 and b at t = range, in whole numbers: Mix(40, 250, 75, 150) is 145.
int Mix(int a, int b, int t, int range) { return a + (b - a) * t / range; }

Colour Sky(int y) { return {Mix(40, 250, y, kHorizon), Mix(90, 200, y, kHorizon), Mix(200, 170, y, kHorizon)}; }

// Height of a ridge above the horizon at column x.
int Ridge(int x, double phase, double scale, int base) {
  // The two sines together stay within 1.5 times scale, so base 25 with scale 12 keeps between 7
  // and 43.
  return base + static_cast<int>(scale * (std::sin(x / 23.0 + phase) + 0.5 * std::sin(x / 9.0 + 2 * phase)));
}

// The eight flat colours of the chart along the bottom.
Colour Chart(int x) {
  static constexpr Colour kColours[] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                        {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 255}};
  // Each colour is 40 columns wide; x = 319 gives index 7, the last.
  return kColours[x * 8 / kSampleWidth];
}

Colour SamplePixel(int x, int y) {
  if (y >= kChartTop) return Chart(x);
  if (y >= kHorizon) {
    // The lake mirrors the sky, darker with depth, with ripples.
    const int depth = y - kHorizon;
    // Depth 0 takes the sky at the horizon, depth 49 the sky at row 101.
    const Colour sky = Sky(kHorizon - depth);
    const int ripple = (depth + x / 16) % 6 == 0 ? 30 : 0;
    return {sky.r / 2 + ripple, sky.g / 2 + 20 + ripple, sky.b * 3 / 4 + ripple};
  }
  // The first match wins, so the lower ridge covers the higher one, and both cover the sun.
  if (kHorizon - y < Ridge(x, 0.0, 12.0, 25)) return {40 + y / 4, 90 + y / 5, 50};
  if (kHorizon - y < Ridge(x, 1.7, 20.0, 55)) return {110 - y / 5, 100 - y / 6, 120};
  const int dx = x - 240;
  const int dy = y - 50;
  if (dx * dx + dy * dy <= 22 * 22) return {255, 230, 90};
  return Sky(y);
}

}  // namespace

ImageBlock MakeSampleImage() {
  const ImageBlock image = CreateImage(kSampleWidth, kSampleHeight);
  if (image == 0) return image;
  const ImageLock lock(image);
  if (!lock.Locked()) return image;
  const PixelCursor& cursor = lock.Cursor();
  for (int y = 0; y < kSampleHeight; ++y) {
    for (int x = 0; x < kSampleWidth; ++x) {
      const Colour c = SamplePixel(x, y);
      PutImagePixel(cursor, x, y, MakeColour(c.r, c.g, c.b));
    }
  }
  return image;
}

int WriteSampleImage(const std::string& path) {
  const ImageBlock image = MakeSampleImage();
  if (image == 0) return 0;
  return WriteBmpFile(path.c_str(), image);
}

}  // namespace kavora
