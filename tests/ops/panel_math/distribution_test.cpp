/*
 * Checks the red, green, blue and luminance counts of ComputeRgbDistribution and the luminance,
 * saturation and hue counts of ComputeYshDistribution. Small images with known bins come first;
 * random and large regions are then compared with ReferenceYsh, which classifies one pixel at a
 * time. For each hue the YSH record also keeps sums of luminance and saturation, and
 * HueSampleColour turns their means into the display colour of that hue. The reference fills only
 * counts and sums, so the tests derive the expected colours from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ops/panel_math/rgb_distribution.h"
#include "ops/panel_math/ysh_distribution.h"
#include "tests/common/test_images.h"

namespace {

using namespace kavora;
using namespace kavora::testing;

struct PureColourCase {
  std::int32_t colour;
  int luminance;
  int saturation;
  int hue;
};

TEST(Distribution, PureColoursLandInTheirBins) {
  // Red gives y = 30 * 255 * 0.01 = 76.5, so dR = 178.5 and dB = -76.5. The distance is 194.2 and
  // the angle 113.2 degrees, which truncate to bins 76, 194 and 113.
  const PureColourCase cases[] = {
      {MakeColour(255, 0, 0), 76, 194, 113},
      {MakeColour(0, 255, 0), 150, 212, 224},
      {MakeColour(0, 0, 255), 28, 228, 352},
  };
  for (const PureColourCase& c : cases) {
    OwnedImage image(MakeUniformImage(1, 1, c.colour));
    const ImageRegion region{image.get(), 0, 0, 1, 1};
    RgbDistribution rgb;
    ASSERT_EQ(ComputeRgbDistribution(region, rgb), 1);
    EXPECT_EQ(rgb.valid, 1);
    EXPECT_EQ(rgb.red[ColourRed(c.colour)], 1);
    EXPECT_EQ(rgb.green[ColourGreen(c.colour)], 1);
    EXPECT_EQ(rgb.blue[ColourBlue(c.colour)], 1);
    EXPECT_EQ(rgb.luminance[c.luminance], 1);
    YshDistribution ysh;
    ASSERT_EQ(ComputeYshDistribution(region, ysh), 1);
    EXPECT_EQ(ysh.valid, 1);
    EXPECT_EQ(ysh.luminance[c.luminance], 1) << c.colour;
    EXPECT_EQ(ysh.saturation[c.saturation], 1) << c.colour;
    EXPECT_EQ(ysh.hue[c.hue], 1) << c.colour;
    // With a single pixel in the hue, each sum equals that pixel's truncated bin and so does the
    // mean behind hueColour.
    EXPECT_EQ(ysh.luminanceSum[c.hue], c.luminance);
    EXPECT_EQ(ysh.saturationSum[c.hue], c.saturation);
    EXPECT_EQ(ysh.hueColour[c.hue],
              HueSampleColour(static_cast<std::int16_t>(c.luminance), static_cast<std::int16_t>(c.saturation),
                              static_cast<std::int16_t>(c.hue)));
  }
}

TEST(Distribution, GreyImageHasHueZeroAndAGreyStripAtColumnZero) {
  // Columns hold greys 0, 20, 40 and 60 over two rows. Red and blue equal the luminance, so
  // saturation is 0 and all eight pixels fall into hue 0, with mean luminance 240 / 8 = 30.
  OwnedImage image(MakeImage(4, 2, [](int x, int) { return MakeColour(x * 20, x * 20, x * 20); }));
  YshDistribution ysh;
  ASSERT_EQ(ComputeYshDistribution(ImageRegion{image.get(), 0, 0, 4, 2}, ysh), 1);
  EXPECT_EQ(ysh.saturation[0], 8);
  EXPECT_EQ(ysh.hue[0], 8);
  const int meanLuminance = (0 + 20 + 40 + 60) * 2 / 8;
  EXPECT_EQ(ysh.hueColour[0], static_cast<std::uint32_t>(MakeColour(meanLuminance, meanLuminance, meanLuminance)));
  for (int h = 1; h < 360; ++h) ASSERT_EQ(ysh.hueColour[h], 0u) << h;
}

TEST(Distribution, NoImageLeavesTheRecords) {
  RgbDistribution rgb;
  // Marks set beforehand show that a refused call does not clear the record.
  rgb.valid = 1;
  rgb.red[3] = 9;
  YshDistribution ysh;
  ysh.valid = 1;
  ysh.hue[3] = 9;
  EXPECT_EQ(ComputeRgbDistribution(ImageRegion{0, 0, 0, 5, 5}, rgb), 0);
  EXPECT_EQ(ComputeYshDistribution(ImageRegion{0, 0, 0, 5, 5}, ysh), 0);
  EXPECT_EQ(rgb.red[3], 9);
  EXPECT_EQ(ysh.hue[3], 9);
}

// The YSH classification written out from the formulas, per pixel.
void ReferenceYsh(const ImageRegion& region, YshDistribution& expected) {
  expected = YshDistribution{};
  ForEachRegionPixel(region, [&expected](const PixelCursor&, int, int, std::int32_t pixel) {
    const int r = ColourRed(pixel), g = ColourGreen(pixel), b = ColourBlue(pixel);
    const double y = (30 * r + 59 * g + 11 * b) * 0.01;
    const double dR = r - y, dB = b - y;
    // At most about 228.7, reached by pure blue and pure yellow, so the truncated value fits the
    // 256 bins.
    const double s = std::sqrt(dB * dB + dR * dR);
    double h = 0;
    // The factor is slightly larger than 180 / pi, and this decides a bin: pure green lies at -135
    // degrees, comes out a hair below that, and becomes 224.999... after adding 360, hence hue 224
    // and not 225. A more exact constant would move it.
    if (s > 0) h = std::atan2(dR, dB) * 57.29577951471995;
    if (h < 0) h += 360.0;
    int hi = static_cast<int>(h);
    // A tiny negative angle plus 360 can round to exactly 360, which would index past the last
    // hue.
    if (hi > 359) hi -= 360;
    ++expected.luminance[static_cast<int>(y)];
    ++expected.saturation[static_cast<int>(s)];
    ++expected.hue[hi];
    // The sums add whole bins, not the fractional values, so the means taken later match only if
    // both sides truncate first.
    expected.luminanceSum[hi] += static_cast<int>(y);
    expected.saturationSum[hi] += static_cast<int>(s);
  });
}

TEST(Distribution, MatchesThePixelByPixelCountsOnRandomRegions) {
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    const int width = 1 + static_cast<int>(random() % 12);
    const int height = 1 + static_cast<int>(random() % 6);
    // Few distinct colours, so that runs of equal pixels occur.
    std::uniform_int_distribution<int> pick(0, 3);
    const std::int32_t palette[4] = {MakeColour(200, 100, 50), MakeColour(7, 7, 7), MakeColour(0, 255, 31),
                                     static_cast<std::int32_t>(random() & 0xFFFFFF)};
    OwnedImage image(MakeImage(width, height, [&](int, int) { return palette[pick(random)]; }));
    const ImageRegion region = RandomRegion(image.get(), width, height, random);
    YshDistribution ysh;
    YshDistribution expected;
    ASSERT_EQ(ComputeYshDistribution(region, ysh), 1);
    ReferenceYsh(region, expected);
    for (int v = 0; v < 256; ++v) {
      ASSERT_EQ(ysh.luminance[v], expected.luminance[v]) << v;
      ASSERT_EQ(ysh.saturation[v], expected.saturation[v]) << v;
    }
    for (int h = 0; h < 360; ++h) {
      ASSERT_EQ(ysh.hue[h], expected.hue[h]) << h;
      ASSERT_EQ(ysh.luminanceSum[h], expected.luminanceSum[h]) << h;
      ASSERT_EQ(ysh.saturationSum[h], expected.saturationSum[h]) << h;
      // An empty hue has colour 0, which also keeps the integer divisions away from a zero count.
      const std::uint32_t colour =
          expected.hue[h] == 0
              ? 0u
              : HueSampleColour(static_cast<std::int16_t>(expected.luminanceSum[h] / expected.hue[h]),
                                static_cast<std::int16_t>(expected.saturationSum[h] / expected.hue[h]),
                                static_cast<std::int16_t>(h));
      ASSERT_EQ(ysh.hueColour[h], colour) << h;
    }
    RgbDistribution rgb;
    ASSERT_EQ(ComputeRgbDistribution(region, rgb), 1);
    int counted = 0;
    for (int v = 0; v < 256; ++v) {
      ASSERT_EQ(rgb.luminance[v], expected.luminance[v]) << v;
      counted += rgb.red[v];
    }
    // The random region may reach outside the image. Each pixel inside adds one to exactly one red
    // bin, so the bins must total the pixels that PixelAt finds.
    int inside = 0;
    for (int i = 0; i < region.height; ++i) {
      for (int j = 0; j < region.width; ++j) inside += PixelAt(image.get(), region.x + j, region.y + i) != kNoPixel;
    }
    ASSERT_EQ(counted, inside);
  }
}

TEST(Distribution, LargeRegionsCountedInBandsMatchTheReference) {
  std::mt19937 random(17);
  OwnedImage image(MakeRandomImage(640, 300, random));
  // Columns -5 to 694 overhang both sides of the 640-column image, so clipping is tested together
  // with size: 640 * 290 = 185600 pixels count.
  const ImageRegion region{image.get(), -5, 3, 700, 290};
  YshDistribution ysh;
  YshDistribution expected;
  ASSERT_EQ(ComputeYshDistribution(region, ysh), 1);
  ReferenceYsh(region, expected);
  for (int v = 0; v < 256; ++v) ASSERT_EQ(ysh.saturation[v], expected.saturation[v]) << v;
  for (int h = 0; h < 360; ++h) {
    ASSERT_EQ(ysh.hue[h], expected.hue[h]) << h;
    ASSERT_EQ(ysh.luminanceSum[h], expected.luminanceSum[h]) << h;
  }
}

TEST(Distribution, TheLargestWhiteImageKeepsAWhiteHueColour) {
  OwnedImage image(MakeUniformImage(8192, 2560, MakeColour(255, 255, 255)));
  YshDistribution ysh;
  ASSERT_EQ(ComputeYshDistribution(ImageRegion{image.get(), 0, 0, 8192, 2560}, ysh), 1);
  EXPECT_EQ(ysh.hue[0], 8192 * 2560);
  // The sum is 5347737600, beyond even an unsigned 32-bit integer; a narrower total would wrap and
  // spoil the mean of 255 behind the white hue colour.
  EXPECT_EQ(ysh.luminanceSum[0], std::int64_t{255} * 8192 * 2560);
  EXPECT_EQ(ysh.hueColour[0], static_cast<std::uint32_t>(MakeColour(255, 255, 255)));
}

struct HueColourCase {
  int y;
  int s;
  int h;
  std::int32_t colour;
};

TEST(HueSampleColour, BackConvertsAndBringsTheHueIntoRange) {
  // Inverting the reference formulas gives red = y + s * sin(h) and blue = y + s * cos(h), with
  // green from the luminance weights. For 76, 194, 113 red is 254.6, cut to 254: truncated bins do
  // not restore 255.
  const HueColourCase cases[] = {
      {100, 0, 0, MakeColour(100, 100, 100)}, {255, 0, 200, MakeColour(255, 255, 255)},
      {76, 194, 113, MakeColour(254, 0, 0)},   // pure red's bins come back near red
      {150, 212, 224, MakeColour(2, 253, 0)},  // pure green's
      {28, 228, 352, MakeColour(0, 2, 253)},   // pure blue's
      {0, 250, 90, MakeColour(250, 0, 0)},     // clamped below 0
  };
  for (const HueColourCase& c : cases) {
    EXPECT_EQ(static_cast<std::int32_t>(HueSampleColour(static_cast<std::int16_t>(c.y), static_cast<std::int16_t>(c.s),
                                                        static_cast<std::int16_t>(c.h))),
              c.colour)
        << c.y << " " << c.s << " " << c.h;
  }
  // Hues a full turn apart must agree. At h = 359 the second check compares 720 with 360, so both
  // arguments need reducing.
  for (const int h : {0, 45, 90, 200, 359}) {
    EXPECT_EQ(HueSampleColour(120, 60, static_cast<std::int16_t>(h - 360)),
              HueSampleColour(120, 60, static_cast<std::int16_t>(h)));
    EXPECT_EQ(HueSampleColour(120, 60, static_cast<std::int16_t>(h + 361)),
              HueSampleColour(120, 60, static_cast<std::int16_t>(h + 1)));
  }
}

}  // namespace
