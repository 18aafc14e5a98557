/*
 * Checks how a mask is turned into a relief and added to an image, and how the source region for a
 * second image is sized. A uniform mask shows where the relief must vanish, and a mask with a
 * single bright pixel shows the sign and direction of the change.
 */
#include <gtest/gtest.h>

#include <random>

#include "ops/composite/composite_region.h"
#include "ops/composite/mask_composite.h"
#include "tests/common/test_images.h"

namespace {

using namespace kavora;
using namespace kavora::testing;

TEST(MaskComposite, UniformMaskChangesOnlyAlongTheMaskEdges) {
  std::mt19937 random(31);
  for (const MaskRelief relief : {MaskRelief::kSharp, MaskRelief::kSoft}) {
    OwnedImage image(MakeRandomImage(14, 12, random));
    const std::vector<std::int32_t> before = PixelsOf(image.get());
    OwnedImage mask(MakeUniformImage(10, 8, MakeColour(90, 40, 200)));
    // The mask covers columns 2 to 11 and rows 3 to 10, wholly inside the image, so its four edges
    // are all visible. The destination size of 0 x 0 does not limit it.
    ASSERT_EQ(MaskComposite(ImageRegion{image.get(), 2, 3, 0, 0}, ImageRegion{mask.get(), 0, 0, 10, 8}, relief), 1);
    const std::vector<std::int32_t> after = PixelsOf(image.get());
    int edgeChanges = 0;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 14; ++x) {
        const int mx = x - 2, my = y - 3;
        const bool inMask = mx >= 0 && mx < 10 && my >= 0 && my < 8;
        // One pixel in from the mask's edge, all eight neighbours exist and are alike, so the
        // relief has nothing to add there.
        const bool interior = mx >= 1 && mx < 9 && my >= 1 && my < 7;
        const bool same = after[PixelIndex(14, x, y)] == before[PixelIndex(14, x, y)];
        if (!inMask || interior) {
          EXPECT_TRUE(same) << x << "," << y;
        } else {
          // An edge pixel may still come out unchanged, so these are only counted, and one change
          // in the whole ring is enough.
          edgeChanges += !same;
        }
      }
    }
    EXPECT_GT(edgeChanges, 0);
  }
}

TEST(MaskComposite, FlatGreyMaskAddsItsDeviation) {
  // A mask that the filters leave flat inside adds nothing; a mask whose
  // one bright pixel raises the relief lifts the neighbours it reaches.
  OwnedImage image(MakeUniformImage(7, 7, MakeColour(100, 100, 100)));
  OwnedImage mask(MakeImage(7, 7, [](int x, int y) { return x == 3 && y == 3 ? MakeColour(60, 60, 60) : 0; }));
  ASSERT_EQ(MaskComposite(ImageRegion{image.get(), 0, 0, 0, 0}, ImageRegion{mask.get(), 0, 0, 7, 7},
                          MaskRelief::kSoft),
            1);
  // Emboss: pixel (2, 2) sees +60 from (3, 3), pixel (4, 4) sees -60.
  EXPECT_EQ(PixelAt(image.get(), 2, 2), MakeColour(160, 160, 160));
  // The opposite side of the bright pixel is lowered by the same amount, 100 - 60 = 40. The bright
  // pixel itself and the other diagonal, checked next, stay at 100.
  EXPECT_EQ(PixelAt(image.get(), 4, 4), MakeColour(40, 40, 40));
  EXPECT_EQ(PixelAt(image.get(), 3, 3), MakeColour(100, 100, 100));
  EXPECT_EQ(PixelAt(image.get(), 2, 4), MakeColour(100, 100, 100));
}

struct SourceCase {
  int secondWidth, secondHeight;
  ImageRegion selection;
  int width, height;
};

TEST(SecondImageSource, TakesTheSmallerOfSelectionAndSecondImage) {
  const SourceCase cases[] = {
      {10, 8, {0, 3, 4, 5, 6}, 5, 6},
      {4, 3, {0, 3, 4, 5, 6}, 4, 3},
      {4, 9, {0, 0, 0, 6, 6}, 4, 6},
      {0, 0, {0, 0, 0, 6, 6}, 0, 0},
  };
  for (const SourceCase& c : cases) {
    OwnedImage second(MakeUniformImage(c.secondWidth, c.secondHeight, 0));
    // Width and height are limited separately: a 4 x 9 image with a 6 x 6 selection gives 4 x 6.
    // The selection's own origin is not carried over.
    const ImageRegion source = SecondImageSource(second.get(), c.selection);
    EXPECT_EQ(source.image, second.get());
    EXPECT_EQ(source.x, 0);
    EXPECT_EQ(source.y, 0);
    EXPECT_EQ(source.width, c.width) << c.secondWidth << "x" << c.secondHeight;
    EXPECT_EQ(source.height, c.height) << c.secondWidth << "x" << c.secondHeight;
  }
}

}  // namespace
