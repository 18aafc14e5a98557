/*
 * Checks ApplyToneTable, which rewrites an image region in place through one 256-entry table per
 * colour channel. The random tests run it on one image and a plain per-pixel rule on a duplicate,
 * then compare the whole images, so a stray write outside the region fails as well as a wrong
 * value inside it. The fixed cases pin the return value: 1 when the tables were applied, 0 for a
 * zero type word or no image.
 */
#include <gtest/gtest.h>

#include <random>

#include "image/memory_guard.h"
#include "ops/panel_math/apply_tone_table.h"
#include "tests/common/test_images.h"

namespace {

using namespace kavora;
using namespace kavora::testing;

// Distinct tables per channel, with high bytes set to show that only the
// low byte is used.
GammaTableRecord ScrambledRecord(std::mt19937& random) {
  GammaTableRecord record;
  record.type = 2;
  // Full 16-bit words give nearly every entry a nonzero high byte, so a result that kept it would
  // differ.
  std::uniform_int_distribution<int> word(0, 0xFFFF);
  for (int i = 0; i < 256; ++i) {
    record.red[i] = static_cast<std::uint16_t>(word(random));
    record.green[i] = static_cast<std::uint16_t>(word(random));
    record.blue[i] = static_cast<std::uint16_t>(word(random));
  }
  return record;
}

// The operation pixel by pixel through the bounds-testing get and put.
void ReferenceApply(const ImageRegion& region, const GammaTableRecord& record) {
  ForEachRegionPixel(region, [&record](const PixelCursor& cursor, int x, int y, std::int32_t pixel) {
    // The channel value, 0 to 255, indexes its own table, and an entry of 0x1234 yields 0x34.
    const int red = record.red[ColourRed(pixel)] & 0xFF;
    const int green = record.green[ColourGreen(pixel)] & 0xFF;
    const int blue = record.blue[ColourBlue(pixel)] & 0xFF;
    PutImagePixel(cursor, x, y, MakeColour(red, green, blue));
  });
}

TEST(ApplyToneTable, MatchesThePixelByPixelRuleOnRandomRegions) {
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    const int width = 1 + static_cast<int>(random() % 9);
    const int height = 1 + static_cast<int>(random() % 7);
    OwnedImage image(MakeRandomImage(width, height, random));
    // The duplicate must be taken before the call, which overwrites the source pixels.
    OwnedImage expected(DuplicateImage(image.get()));
    const ImageRegion region = RandomRegion(image.get(), width, height, random);
    const GammaTableRecord record = ScrambledRecord(random);
    ASSERT_EQ(ApplyToneTable(region, record), 1);
    ImageRegion expectedRegion = region;
    expectedRegion.image = expected.get();
    ReferenceApply(expectedRegion, record);
    ASSERT_EQ(PixelsOf(image.get()), PixelsOf(expected.get()))
        << width << "x" << height << " region " << region.x << "," << region.y << " " << region.width << "x"
        << region.height;
  }
}

// Rows of every length over several vector widths, so that a row ends at
// every byte of a vector and its vectors start at every byte of a pixel.
TEST(ApplyToneTable, MatchesThePixelByPixelRuleOnEveryRowLength) {
  std::mt19937 random(11);
  for (int width = 1; width <= 140; ++width) {
    OwnedImage image(MakeRandomImage(150, 3, random));
    OwnedImage expected(DuplicateImage(image.get()));
    const auto columns = static_cast<std::int16_t>(width);
    // The start column cycles through 0 to 6. The furthest column reached is 144, at width 139, so
    // the 150-column image never cuts a row short.
    const ImageRegion region{image.get(), static_cast<std::int16_t>(width % 7), 0, columns, 3};
    const GammaTableRecord record = ScrambledRecord(random);
    ASSERT_EQ(ApplyToneTable(region, record), 1);
    ReferenceApply({expected.get(), region.x, region.y, region.width, region.height}, record);
    ASSERT_EQ(PixelsOf(image.get()), PixelsOf(expected.get())) << "row of " << width;
  }
}

TEST(ApplyToneTable, TypeWordZeroLeavesTheImage) {
  std::mt19937 random(3);
  OwnedImage image(MakeRandomImage(4, 3, random));
  const std::vector<std::int32_t> before = PixelsOf(image.get());
  GammaTableRecord record = ScrambledRecord(random);
  // The tables stay scrambled, so applying them despite the zero type would almost surely show.
  record.type = 0;
  EXPECT_EQ(ApplyToneTable(ImageRegion{image.get(), 0, 0, 4, 3}, record), 0);
  EXPECT_EQ(PixelsOf(image.get()), before);
}

TEST(ApplyToneTable, ReadsEachChannelFromItsOwnTable) {
  OwnedImage image(MakeUniformImage(2, 2, MakeColour(10, 20, 30)));
  GammaTableRecord record{};
  record.type = 1;
  record.red[10] = 0x101;
  record.green[20] = 0x202;
  record.blue[30] = 0x303;
  // Columns 1 to 5 are requested but the image ends at column 1, so only pixel (1, 0) changes and
  // the call still returns 1.
  ASSERT_EQ(ApplyToneTable(ImageRegion{image.get(), 1, 0, 5, 1}, record), 1);
  EXPECT_EQ(PixelAt(image.get(), 1, 0), MakeColour(1, 2, 3));
  EXPECT_EQ(PixelAt(image.get(), 0, 0), MakeColour(10, 20, 30));
  EXPECT_EQ(PixelAt(image.get(), 1, 1), MakeColour(10, 20, 30));
}

TEST(ApplyToneTable, NoImageIsRefused) {
  GammaTableRecord record{};
  // A nonzero type leaves the null image as the reason for the 0.
  record.type = 1;
  EXPECT_EQ(ApplyToneTable(ImageRegion{0, 0, 0, 4, 4}, record), 0);
}

}  // namespace
