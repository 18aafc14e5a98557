/*
 * Checks the RGB and YSH tone operations against slower computations that are easy to follow:
 * integer rules per channel written out here, and ReferenceYsh. Each operation first meets worked
 * values, then random images. There the pixels are copied before the call, because the operation
 * changes the image in place. Afterwards each pixel inside the region must equal the rule applied
 * to its old colour, and each one outside must be unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ops/rgb_tone.h"
#include "ops/ysh_tone.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"
#include "tests/ops/ysh_reference.h"

namespace kavora {
namespace {

using testing::GuardRecorder;
using testing::MakeImage;
using testing::MakeRandomImage;
using testing::MakeUniformImage;
using testing::OwnedImage;
using testing::PixelAt;
using testing::PixelIndex;
using testing::PixelsOf;
using testing::RandomRegion;
using testing::ReferenceYsh;

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Per-channel rules written out as in the description.
int AddRule(int v, int p) { return Clamp(v + p); }
// Multiplying before dividing means only the final quotient is cut: 101 at 50 gives 5050 / 100 =
// 50. A negative p cannot give more than 0, so Clamp turns it into black.
int Multiply1Rule(int v, int p) { return Clamp(v * p / 100); }
// The neutral value is 50. Below it v shrinks towards 0, above it the distance to 255 shrinks: 100
// at 75 gives 100 + 155 * 25 / 50 = 177. Parameters outside 0 to 100 overshoot and rely on Clamp,
// so 100 at 150 reaches 410 and ends as 255.
int Multiply2Rule(int v, int p) {
  if (p < 50) return Clamp(v * p / 50);
  if (p > 50) return Clamp(v + (255 - v) * (p - 50) / 50);
  return v;
}

// Ties an operation to the rule it must agree with, so that both tests can run the same checks on
// every mode.
struct RgbMode {
  const char* name;
  int (*run)(const ImageRegion&, std::int16_t, std::int16_t, std::int16_t);
  int (*rule)(int, int);
};
// Case::mode in WorkedValues indexes this table, so reordering the entries would silently test the
// wrong operation.
const RgbMode kRgbModes[] = {{"add", RgbAdd, AddRule},
                             {"multiply 1", RgbMultiply1, Multiply1Rule},
                             {"multiply 2", RgbMultiply2, Multiply2Rule}};

TEST(RgbTone, WorkedValues) {
  GuardRecorder rec;
  struct Case {
    int mode;  // index into kRgbModes
    int v, p, expected;
  } cases[] = {{0, 100, 0, 100},   {0, 10, 255, 255}, {0, 250, -255, 0},  {0, 100, -30, 70}, {1, 77, 100, 77},
               {1, 200, 150, 255}, {1, 101, 50, 50},  {1, 9, 0, 0},       {2, 133, 50, 133}, {2, 100, 75, 177},
               {2, 101, 25, 50},   {2, 100, 0, 0},    {2, 100, 100, 255}, {2, 0, 99, 249}};
  for (const Case& c : cases) {
    const RgbMode& mode = kRgbModes[c.mode];
    SCOPED_TRACE(::testing::Message() << mode.name << " v " << c.v << " p " << c.p);
    OwnedImage image(MakeUniformImage(1, 1, MakeColour(c.v, c.v, c.v)));
    auto p = static_cast<std::int16_t>(c.p);
    // Only red gets p. An operation that mixed up its parameters or applied one to all channels
    // would show in green and blue.
    EXPECT_EQ(mode.run({image.get(), 0, 0, 1, 1}, p, 0, 0), 1);
    std::int32_t out = PixelAt(image.get(), 0, 0);
    EXPECT_EQ(ColourRed(out), c.expected);
    // The other two channels got the parameter 0.
    EXPECT_EQ(ColourGreen(out), mode.rule(c.v, 0));
    // With 0, add returns v itself while both multiplies return 0.
    EXPECT_EQ(ColourBlue(out), mode.rule(c.v, 0));
  }
}

TEST(RgbTone, MatchesPerPixelRulesOnRandomRegions) {
  GuardRecorder rec;
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937 random(21);
  // Reaches past 255 on both sides, so add can saturate any channel: 255 - 300 clamps to 0 and 0 +
  // 300 to 255. The values still fit std::int16_t, so the casts below lose nothing.
  std::uniform_int_distribution<int> parameter(-300, 300);
  for (const RgbMode& mode : kRgbModes) {
    for (int round = 0; round < 60; ++round) {
      // Walks all 30 sizes from 1x1 to 6x5, each twice in 60 rounds. Round 17 gives w = 1 + 5 = 6
      // and h = 1 + 2 = 3.
      int w = 1 + round % 6, h = 1 + round / 6 % 5;
      OwnedImage image(MakeRandomImage(w, h, random));
      std::vector<std::int32_t> before = PixelsOf(image.get());
      ImageRegion region = RandomRegion(image.get(), w, h, random);
      int r = parameter(random), g = parameter(random), b = parameter(random);
      EXPECT_EQ(mode.run(region, static_cast<std::int16_t>(r), static_cast<std::int16_t>(g),
                         static_cast<std::int16_t>(b)),
                1);
      std::vector<std::int32_t> after = PixelsOf(image.get());
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          std::int32_t p = before[PixelIndex(w, x, y)];
          // The right and bottom edges are exclusive: x equal to region.x + region.width is
          // already outside.
          bool inside = x >= region.x && x < region.x + region.width && y >= region.y && y < region.y + region.height;
          std::int32_t want = inside ? MakeColour(mode.rule(ColourRed(p), r), mode.rule(ColourGreen(p), g),
                                                  mode.rule(ColourBlue(p), b))
                                     : p;
          // ASSERT rather than EXPECT ends the test at the first wrong pixel, instead of reporting
          // each one of a broken image.
          ASSERT_EQ(after[PixelIndex(w, x, y)], want) << mode.name << " at " << x << "," << y;
        }
    }
  }
}

TEST(YshTone, WorkedValues) {
  struct Case {
    int r, g, b, brightness, saturation, hue;
    std::int32_t expected;
  } cases[] = {
      {200, 100, 50, 100, 100, 0, MakeColour(200, 100, 49)},  // neutral is not an identity
      {255, 0, 0, 100, 0, 0, MakeColour(76, 76, 76)},
      {255, 0, 0, 0, 100, 0, MakeColour(0, 0, 0)},
      // Brightness 200 doubles the back-converted colour of the first row
      // (about 200, 100 and a hair below 50) and clamps red at 255.
      {200, 100, 50, 200, 100, 0, MakeColour(255, 200, 99)},
      // Saturation 0 leaves grey Y = 76.5 for pure red; doubled, 153.
      {255, 0, 0, 200, 0, 0, MakeColour(153, 153, 153)},
      {255, 0, 0, 50, 0, 0, MakeColour(38, 38, 38)},
      {200, 100, 50, 100, 0, 0, MakeColour(124, 124, 124)},  // Y = 124.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << "," << c.g << "," << c.b << " brightness " << c.brightness
                                      << " saturation " << c.saturation << " hue " << c.hue);
    EXPECT_EQ(YshToneColour(c.r, c.g, c.b, static_cast<std::int16_t>(c.brightness),
                            static_cast<std::int16_t>(c.saturation), static_cast<std::int16_t>(c.hue)),
              c.expected);
  }
  // Greys keep their level for any saturation and hue, apart from the
  // truncation of values that come out a hair below it.
  for (int v = 0; v < 256; ++v) {
    // A grey has no colour difference from its Y, so there is next to nothing for saturation to
    // scale or hue to turn. Only rounding in the sum of the weights is left.
    for (auto [saturation, hue] : {std::pair{180, 77}, {50, -120}, {100, 0}}) {
      std::int32_t grey =
          YshToneColour(v, v, v, 100, static_cast<std::int16_t>(saturation), static_cast<std::int16_t>(hue));
      for (int channel : {ColourRed(grey), ColourGreen(grey), ColourBlue(grey)}) {
        EXPECT_LE(channel, v);
        EXPECT_GE(channel, v - 1);
      }
    }
  }
  // Half a turn negates both differences of pure red. Y is 76.5, so red becomes 76.5 - 178.5 =
  // -102 and clamps to 0, while green and blue come to 153, or 152 when the result falls just
  // short and is truncated.
  std::int32_t turned = YshToneColour(255, 0, 0, 100, 100, 180);
  EXPECT_EQ(ColourRed(turned), 0);
  EXPECT_GE(ColourGreen(turned), 152);
  EXPECT_LE(ColourGreen(turned), 153);
  EXPECT_GE(ColourBlue(turned), 152);
  EXPECT_LE(ColourBlue(turned), 153);
  // Turning the other way ends at the same angle: red lies near 113 degrees, and both 113 + 180
  // and 113 - 180 + 360 give 293.
  EXPECT_EQ(YshToneColour(255, 0, 0, 100, 100, -180), turned);
}

TEST(YshTone, MatchesReferenceOnEveryPixelIncludingThreadedBands) {
  GuardRecorder rec;
  std::mt19937 random(8);
  struct Case {
    int w, h, brightness, saturation, hue;
  } cases[] = {{7, 5, 100, 100, 0},
               {6, 6, 130, 40, -75},
               {640, 480, 90, 170, 33},
               {5, 9, 0, 200, 180},
               // Neutral: the fast route leaves about half the pixels to the
               // plain evaluation, and the memo is made while the threads walk.
               {640, 480, 100, 100, 0},
               // Widths that leave every tail of the fast route's four-pixel steps.
               {1, 3, 100, 150, 30},
               {2, 2, 200, 0, 90},
               {3, 4, 50, 200, -180},
               {4, 3, 137, 63, 17},
               {9, 2, 100, 100, 180},
               // The ends of the hues the fast route serves.
               {13, 5, 100, 120, -359},
               {13, 5, 100, 120, 359},
               // Beyond the parameters it serves: the plain evaluation.
               {11, 7, 100, 1500, 30},
               {10, 6, 1200, 90, 20},
               {12, 5, 90, 110, 400}};
  for (const Case& c : cases) {
    OwnedImage image(MakeRandomImage(c.w, c.h, random));
    std::vector<std::int32_t> before = PixelsOf(image.get());
    // The large images get a region that overhangs them: columns -4 to 644 cover the full width of
    // 640, and rows start at 2, so the top two must stay untouched and the last two of the region
    // fall below the image.
    ImageRegion region =
        c.w > 100 ? ImageRegion{image.get(), -4, 2, static_cast<std::int16_t>(c.w + 9), static_cast<std::int16_t>(c.h)}
                  : RandomRegion(image.get(), c.w, c.h, random);
    EXPECT_EQ(YshTone(region, static_cast<std::int16_t>(c.brightness), static_cast<std::int16_t>(c.saturation),
                      static_cast<std::int16_t>(c.hue), testing::kYshTestRoute),
              1);
    std::vector<std::int32_t> after = PixelsOf(image.get());
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        std::int32_t p = before[PixelIndex(c.w, x, y)];
        bool inside = x >= region.x && x < region.x + region.width && y >= region.y && y < region.y + region.height;
        // The reference takes the parameters as plain int, the operation as std::int16_t; every
        // case fits both.
        std::int32_t want =
            inside ? ReferenceYsh(ColourRed(p), ColourGreen(p), ColourBlue(p), c.brightness, c.saturation, c.hue) : p;
        ASSERT_EQ(after[PixelIndex(c.w, x, y)], want) << x << "," << y << " of " << c.w << "x" << c.h << " with "
                                                      << c.brightness << ", " << c.saturation << ", " << c.hue;
      }
  }
}

}  // namespace
}  // namespace kavora
