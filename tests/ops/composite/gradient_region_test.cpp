/*
 * Checks the three colour ramps that GradientRegion writes, first at hand-worked corners and the
 * 256-pixel restart, then pixel by pixel against RampColour on random regions. Pixels outside the
 * region must keep their colour, and an unknown ramp number must leave the image alone.
 */
#include <gtest/gtest.h>

#include <random>

#include "ops/composite/gradient_region.h"
#include "tests/common/test_images.h"

namespace {

using namespace kavora;
using namespace kavora::testing;

// The ramp colour at offsets (j, i) of the region, from the table of ramps.
std::int32_t RampColour(int g, int j, int i) {
  // Offsets restart after 255, so column 299 has the ramp value 299 - 256 = 43.
  j &= 0xFF;
  i &= 0xFF;
  if (g == 1) return MakeColour(j, i, i);
  if (g == 2) return MakeColour(i, j, j);
  // Any other g ends up here as well, so callers must pass 1 to 3.
  return MakeColour(i, i, j);
}

struct CornerCase {
  int g;
  std::int32_t topLeft, topRight, bottomLeft, bottomRight;
};

TEST(GradientRegion, CornersOfA256Square) {
  const CornerCase cases[] = {
      {1, MakeColour(0, 0, 0), MakeColour(255, 0, 0), MakeColour(0, 255, 255), MakeColour(255, 255, 255)},
      {2, MakeColour(0, 0, 0), MakeColour(0, 255, 255), MakeColour(255, 0, 0), MakeColour(255, 255, 255)},
      {3, MakeColour(0, 0, 0), MakeColour(0, 0, 255), MakeColour(255, 255, 0), MakeColour(255, 255, 255)},
  };
  for (const CornerCase& c : cases) {
    // Two pixels larger than the region, which leaves a border one pixel wide to show writes past
    // the corners.
    OwnedImage image(MakeUniformImage(258, 258, MakeColour(1, 2, 3)));
    ASSERT_EQ(GradientRegion(ImageRegion{image.get(), 1, 1, 256, 256}, c.g), 1);
    EXPECT_EQ(PixelAt(image.get(), 1, 1), c.topLeft) << c.g;
    EXPECT_EQ(PixelAt(image.get(), 256, 1), c.topRight) << c.g;
    EXPECT_EQ(PixelAt(image.get(), 1, 256), c.bottomLeft) << c.g;
    EXPECT_EQ(PixelAt(image.get(), 256, 256), c.bottomRight) << c.g;
    EXPECT_EQ(PixelAt(image.get(), 0, 0), MakeColour(1, 2, 3)) << c.g;
    EXPECT_EQ(PixelAt(image.get(), 257, 257), MakeColour(1, 2, 3)) << c.g;
  }
}

TEST(GradientRegion, RestartsEvery256Pixels) {
  OwnedImage image(MakeUniformImage(300, 2, 0));
  ASSERT_EQ(GradientRegion(ImageRegion{image.get(), 0, 0, 300, 2}, 1), 1);
  EXPECT_EQ(PixelAt(image.get(), 255, 1), MakeColour(255, 1, 1));
  EXPECT_EQ(PixelAt(image.get(), 256, 1), MakeColour(0, 1, 1));
  EXPECT_EQ(PixelAt(image.get(), 299, 0), MakeColour(43, 0, 0));
}

TEST(GradientRegion, RegionsPastTheEdgesKeepTheFullRampValues) {
  std::mt19937 random(13);
  for (int g = 1; g <= 3; ++g) {
    for (int round = 0; round < 30; ++round) {
      OwnedImage image(MakeRandomImage(9, 7, random));
      const std::vector<std::int32_t> before = PixelsOf(image.get());
      const ImageRegion region = RandomRegion(image.get(), 9, 7, random);
      ASSERT_EQ(GradientRegion(region, g), 1);
      const std::vector<std::int32_t> after = PixelsOf(image.get());
      for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
          // Offsets count from the region's corner even when it lies outside the image: with
          // region.x = -3, image column 0 gets ramp value 3, not 0.
          const int j = x - region.x, i = y - region.y;
          const bool inside = j >= 0 && j < region.width && i >= 0 && i < region.height;
          ASSERT_EQ(after[PixelIndex(9, x, y)], inside ? RampColour(g, j, i) : before[PixelIndex(9, x, y)])
              << g << " " << x << "," << y;
        }
      }
    }
  }
}

TEST(GradientRegion, UnknownRampIsRefused) {
  OwnedImage image(MakeUniformImage(2, 2, MakeColour(5, 5, 5)));
  for (const int g : {0, 4, -1}) {
    // A refusal is the return value 0, and the pixel checked next must still hold its old colour.
    EXPECT_EQ(GradientRegion(ImageRegion{image.get(), 0, 0, 2, 2}, g), 0);
    EXPECT_EQ(PixelAt(image.get(), 0, 0), MakeColour(5, 5, 5));
  }
}

}  // namespace
