/*
 * Checks ordered dithering to black and white: a pixel's luminance is reduced to a level and turns
 * black when that level is below the threshold of its cell, white otherwise. Simple images with
 * known results come first, then random images against a model of the rule written out in the last
 * test. The pattern is tiled from the region's corner.
 */
#include <gtest/gtest.h>

#include <random>

#include "ops/dither_region.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

namespace kavora {
namespace {

using testing::GuardRecorder;
using testing::MakeRandomImage;
using testing::MakeUniformImage;
using testing::OwnedImage;
using testing::PixelAt;
using testing::PixelIndex;
using testing::PixelsOf;
using testing::RandomRegion;

constexpr std::int32_t kWhite = 0xFFFFFF;

// Rows of the table are 8 cells apart whatever the pattern size, and both indices wrap at the
// size. With size 4, row 5 and column 2 read cell 8 * 1 + 2 = 10.
int Threshold(const DitherPattern& p, int row, int column) {
  return p.thresholds[static_cast<std::size_t>(8 * (row % p.size) + column % p.size)];
}

TEST(DitherPattern, BuiltInPatternsAsListed) {
  EXPECT_EQ(BuiltInDitherPattern(1), nullptr);
  EXPECT_EQ(BuiltInDitherPattern(8), nullptr);
  struct Case {
    int mode, size, row, column, value;
  } cases[] = {{2, 4, 0, 1, 8},  {2, 4, 3, 3, 5},  {3, 4, 1, 1, 0},  {4, 4, 3, 0, 14},
               {5, 8, 3, 3, 0},  {5, 8, 7, 7, 1},  {6, 8, 5, 6, 50}, {6, 8, 3, 0, 62},
               {7, 8, 4, 1, 10}, {7, 8, 6, 4, 39}, {7, 8, 0, 7, 38}};
  for (const Case& c : cases) {
    const DitherPattern* p = BuiltInDitherPattern(c.mode);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->size, c.size);
    EXPECT_EQ(Threshold(*p, c.row, c.column), c.value) << "mode " << c.mode;
  }
}

TEST(DitherRegion, BlackImageLightsOnlyZeroThresholds) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(8, 8, 0));
  EXPECT_EQ(DitherRegion({image.get(), 0, 0, 8, 8}, *BuiltInDitherPattern(2)), 1);
  // Level 0 is below every positive threshold, so only cells with threshold 0 turn white: one in
  // each 4 x 4 tile, four in the whole image.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(image.get(), x, y), x % 4 == 0 && y % 4 == 0 ? kWhite : 0);
}

TEST(DitherRegion, WhiteStaysWhiteForEveryPattern) {
  GuardRecorder rec;
  for (int mode = 2; mode <= 7; ++mode) {
    // One pixel more than the largest pattern each way, so the tiling wraps for every mode.
    OwnedImage image(MakeUniformImage(9, 9, kWhite));
    EXPECT_EQ(DitherRegion({image.get(), 0, 0, 9, 9}, *BuiltInDitherPattern(mode)), 1);
    for (std::int32_t p : PixelsOf(image.get())) EXPECT_EQ(p, kWhite) << "mode " << mode;
  }
}

TEST(DitherRegion, MidGreyBlackWhereThresholdExceedsEight) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(4, 4, MakeColour(128, 128, 128)));
  DitherRegion({image.get(), 0, 0, 4, 4}, *BuiltInDitherPattern(2));
  int black = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Grey 128 has level 128 >> 4 = 8, and a level equal to the threshold stays white.
      bool dark = Threshold(*BuiltInDitherPattern(2), y, x) > 8;
      EXPECT_EQ(PixelAt(image.get(), x, y), dark ? 0 : kWhite);
      black += dark;
    }
  EXPECT_EQ(black, 7);
}

TEST(DitherRegion, PhaseCountsFromTheRegionCorner) {
  GuardRecorder rec;
  OwnedImage whole(MakeUniformImage(9, 4, 0));
  OwnedImage shifted(MakeUniformImage(9, 4, 0));
  DitherRegion({whole.get(), 0, 0, 9, 4}, *BuiltInDitherPattern(2));
  DitherRegion({shifted.get(), 1, 0, 8, 4}, *BuiltInDitherPattern(2));
  // Shifting the region by one column must shift the picture with it; a phase taken from the
  // image's origin would fail here.
  for (int y = 0; y < 4; ++y)
    for (int x = 1; x < 9; ++x) EXPECT_EQ(PixelAt(shifted.get(), x, y), PixelAt(whole.get(), x - 1, y));
  EXPECT_EQ(PixelAt(shifted.get(), 0, 0), 0);  // outside the region: untouched
}

TEST(DitherRegion, RefusesOtherSizes) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(2, 2, MakeColour(90, 90, 90)));
  // A copy, since the built-in pattern is reached through a pointer to const.
  DitherPattern odd = *BuiltInDitherPattern(2);
  for (int size : {0, 3, 16, -4}) {
    odd.size = static_cast<std::int16_t>(size);
    EXPECT_EQ(DitherRegion({image.get(), 0, 0, 2, 2}, odd), 0);
  }
  EXPECT_EQ(PixelAt(image.get(), 0, 0), MakeColour(90, 90, 90));
}

TEST(DitherRegion, MatchesReferenceOnRandomRegionsAndAllSizes) {
  GuardRecorder rec;
  std::mt19937 random(41);
  DitherPattern two;
  two.size = 2;
  // A 2 x 2 pattern fills cells 0, 1, 8 and 9, because the second row starts at cell 8.
  two.thresholds[0] = 0, two.thresholds[1] = 2, two.thresholds[8] = 3, two.thresholds[9] = 1;
  // The last round is large enough to be split over worker threads.
  for (int round = 0; round <= 90; ++round) {
    // Every seventh round takes the 2 x 2 pattern, the large round 90 among them (90 % 7 = 6); the
    // others go through modes 2 to 7.
    const DitherPattern& p = round % 7 == 6 ? two : *BuiltInDitherPattern(2 + round % 6);
    int w = round == 90 ? 700 : 1 + round % 11, h = round == 90 ? 400 : 1 + round / 11 % 10;
    OwnedImage image(MakeRandomImage(w, h, random));
    ImageRegion r = round == 90 ? ImageRegion{image.get(), 3, -1, 701, 390} : RandomRegion(image.get(), w, h, random);
    std::vector<std::int32_t> expected = PixelsOf(image.get());
    // Leaves as many levels as the pattern has cells: 256 >> 6 = 4, 256 >> 4 = 16 and 256 >> 2 =
    // 64.
    int shift = p.size == 2 ? 6 : p.size == 4 ? 4 : 2;
    for (int i = 0; i < r.height; ++i)
      for (int j = 0; j < r.width; ++j) {
        int x = r.x + j, y = r.y + i;
        // Pixels outside the image are skipped, but i and j still count them, so the phase does
        // not move.
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        std::int32_t c = expected[PixelIndex(w, x, y)];
        int level = Luminance(static_cast<std::uint16_t>(ColourRed(c)), static_cast<std::uint16_t>(ColourGreen(c)),
                              static_cast<std::uint16_t>(ColourBlue(c))) >>
                    shift;
        // Overwriting in place does no harm, as each pixel depends on itself alone and is visited
        // once.
        expected[PixelIndex(w, x, y)] = level < Threshold(p, i, j) ? 0 : kWhite;
      }
    EXPECT_EQ(DitherRegion(r, p), 1);
    ASSERT_EQ(PixelsOf(image.get()), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace kavora
