/*
 * Tests the operations that move pixels between two images, or fill a region of one: scaling, the
 * two reductions, copying and filling. Worked values fix the scale's behaviour at the edges and
 * the arithmetic of the reductions, and random rounds compare whole images with a per-pixel
 * reference. ReferenceScale supplies it for scaling, while the reduce, copy and fill tests compute
 * theirs inline. Destinations often start with random or known pixels, so a pixel that should have
 * been left alone is noticed. The expected pixels must be worked out before the operation
 * overwrites the destination.
 */
#include <gtest/gtest.h>

#include <random>

#include "ops/copy_region.h"
#include "ops/fill_region.h"
#include "ops/scale_image.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"
#include "tests/ops/scale_reference.h"

namespace kavora {
namespace {

using testing::GuardRecorder;
using testing::MakeImage;
using testing::MakeRandomImage;
using testing::MakeUniformImage;
using testing::OwnedImage;
using testing::PixelAt;
using testing::PixelsOf;
using testing::RandomRegion;
using testing::ReferenceScale;

using testing::Grey;


TEST(ScaleImage, EnlargeThreeTimesWorkedValues) {
  GuardRecorder rec;
  OwnedImage src(MakeUniformImage(100, 100, Grey(200)));
  OwnedImage dst(CreateImage(300, 300));
  EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
  // Coordinates run from the image centres. Column 0 is 150 left of centre and maps to -50; a
  // coordinate at or below zero is lowered by one before truncation, giving -51, outside the
  // source's -50 to 49, hence black.
  EXPECT_EQ(PixelAt(dst.get(), 0, 150), Grey(0));
  EXPECT_EQ(PixelAt(dst.get(), 150, 0), Grey(0));
  // Column 1 maps to about -49.67, lowered to -50, which is the first source column.
  EXPECT_EQ(PixelAt(dst.get(), 1, 1), Grey(200));
  EXPECT_EQ(PixelAt(dst.get(), 150, 150), Grey(200));
  // Offset 149 maps to 49.67, the last source column, whose right and lower neighbours are missing
  // and count as 0. One third of the weight remains per axis: 200 / 9 = 22.2, cut to 22. At 298
  // two thirds remain: 200 * 4 / 9 = 88.9, cut to 88.
  EXPECT_EQ(PixelAt(dst.get(), 299, 299), Grey(22));
  EXPECT_EQ(PixelAt(dst.get(), 298, 298), Grey(88));
}

TEST(ScaleImage, FirstRowAndColumnAreBlackAtSameSizeAndWhenReducing) {
  GuardRecorder rec;
  std::mt19937 random(4);
  OwnedImage src(MakeRandomImage(6, 4, random));
  OwnedImage same(CreateImage(6, 4));
  EXPECT_EQ(ScaleImage(same.get(), src.get()), 1);
  // At equal size, whole coordinates at or below zero step one pixel back with a fraction of 1, so
  // the blend lands on the intended pixel. For column 0 of 6 that step goes from -3 to -4, which
  // is outside, so it is black.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(PixelAt(same.get(), x, y), x == 0 || y == 0 ? 0 : PixelAt(src.get(), x, y)) << x << "," << y;

  OwnedImage big(MakeUniformImage(300, 300, Grey(90)));
  OwnedImage small(CreateImage(100, 100));
  // The percentage is cut from 33.3 to 33, so a step is 100 / 33 = 3.03 source pixels, and column
  // 0 maps to about -151.5, outside the 150 columns left of centre.
  EXPECT_EQ(ScaleImage(small.get(), big.get()), 1);
  EXPECT_EQ(PixelAt(small.get(), 0, 50), 0);
  EXPECT_EQ(PixelAt(small.get(), 50, 0), 0);
  EXPECT_EQ(PixelAt(small.get(), 50, 50), Grey(90));
}

TEST(ScaleImage, UnvisitedLastColumnKeepsItsValue) {
  GuardRecorder rec;
  OwnedImage src(MakeUniformImage(50, 10, Grey(60)));
  OwnedImage dst(MakeUniformImage(101, 10, Grey(7)));
  EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
  // Offsets run from -50 to 49, so columns 0 to 99 are written and column 100 is not, even in row
  // 0, whose other pixels turn black.
  for (int y = 0; y < 10; ++y) EXPECT_EQ(PixelAt(dst.get(), 100, y), Grey(7));
  EXPECT_EQ(PixelAt(dst.get(), 50, 5), Grey(60));
  EXPECT_LT(ColourRed(static_cast<std::uint32_t>(PixelAt(dst.get(), 99, 5))), 60);  // missing right neighbour
}

TEST(ScaleImage, ReductionBeyondHundredToOneKeepsTheAxis) {
  GuardRecorder rec;
  // 300 -> 2 columns: percentage 0, so no scaling: the two middle source
  // columns (149 and 150) are shown at full size; column 0 maps to -1 - ... black.
  OwnedImage src(MakeImage(300, 2, [](int x, int) { return MakeColour(x % 256, 0, 0); }));
  OwnedImage dst(CreateImage(2, 2));
  EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
  // Only row 1 is checked, since row 0 falls outside the source and is black. Offset 0 is lowered
  // to -1 with a fraction of 1, which selects column 150; offset -1 selects 149 the same way.
  EXPECT_EQ(PixelAt(dst.get(), 1, 1), MakeColour(150, 0, 0));
  EXPECT_EQ(PixelAt(dst.get(), 0, 1), MakeColour(149, 0, 0));
}

TEST(ScaleImage, MatchesReferenceOnRandomSizes) {
  GuardRecorder rec;
  std::mt19937 random(17);
  std::uniform_int_distribution<int> size(1, 40);
  for (int round = 0; round < 80; ++round) {
    int sw = size(random), sh = size(random), dw = size(random), dh = size(random);
    // Ratios that do not divide evenly: 7 / 3 is cut to 233 percent and 901 / 300 to 300 percent.
    // The odd destination also leaves its last column and row unwritten.
    if (round == 0) sw = 3, sh = 300, dw = 7, dh = 901;
    OwnedImage src(MakeRandomImage(sw, sh, random));
    OwnedImage dst(MakeRandomImage(dw, dh, random));
    // Must come before ScaleImage, because it reads the old destination for the pixels a scale
    // does not visit. A side of 1 has no visited pixels at all, so the whole image is kept.
    std::vector<std::int32_t> expected = ReferenceScale(dst.get(), src.get());
    EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
    ASSERT_EQ(PixelsOf(dst.get()), expected) << sw << "x" << sh << " -> " << dw << "x" << dh;
  }
  OwnedImage src(MakeRandomImage(333, 251, random));
  OwnedImage dst(CreateImage(700, 480));
  std::vector<std::int32_t> expected = ReferenceScale(dst.get(), src.get());
  ScaleImage(dst.get(), src.get());
  EXPECT_EQ(PixelsOf(dst.get()), expected);
}

// A reduction starts from white and folds in one source pixel after another. Fade takes eight
// tenths of the level, cut down, then ORs the source in: two zeros give 255, 204, 163, and four
// pixels of 100 give 236, 252, 237, 253.
TEST(Reduce, WorkedValues) {
  GuardRecorder rec;
  struct Case {
    int (*reduce)(ImageBlock, ImageBlock);
    int w, h, value;
    int expected;
  } cases[] = {
      {ReduceAnd, 2, 1, 0, 0},     {ReduceFadeOr, 2, 1, 0, 163},  {ReduceFadeOr, 2, 2, 100, 253},
      {ReduceAnd, 2, 2, 100, 100}, {ReduceAnd, 3, 1, 0x5A, 0x5A},
  };
  for (const Case& c : cases) {
    OwnedImage src(MakeUniformImage(c.w, c.h, Grey(c.value)));
    OwnedImage dst(CreateImage(1, 1));
    EXPECT_EQ(c.reduce(dst.get(), src.get()), 1);
    EXPECT_EQ(PixelAt(dst.get(), 0, 0), Grey(c.expected)) << c.w << "x" << c.h << " of " << c.value;
  }
}

// Equal sizes skip the folding. Otherwise fade would turn each channel v into 204 | v instead of
// v.
TEST(Reduce, SameSizeIsAPlainCopy) {
  GuardRecorder rec;
  std::mt19937 random(2);
  for (auto reduce : {ReduceAnd, ReduceFadeOr}) {
    OwnedImage src(MakeRandomImage(5, 4, random));
    OwnedImage dst(CreateImage(5, 4));
    EXPECT_EQ(reduce(dst.get(), src.get()), 1);
    EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get()));
  }
}

TEST(Reduce, MatchesPerSourcePixelReference) {
  GuardRecorder rec;
  std::mt19937 random(31);
  // The last rounds are large enough to be split over worker threads, one
  // reducing and one enlarging.
  const int large[4][4] = {{900, 700, 310, 233}, {900, 700, 310, 233}, {40, 30, 700, 500}, {40, 30, 700, 500}};
  for (int round = 0; round < 44; ++round) {
    int sw = 1 + round % 9, sh = 1 + round / 3 % 7, dw = 1 + round % 4, dh = 1 + round % 3;
    if (round >= 40)
      sw = large[round - 40][0], sh = large[round - 40][1], dw = large[round - 40][2], dh = large[round - 40][3];
    // Odd rounds fade and even ones AND, so the doubled rows of the large table run each shape
    // once per mode.
    bool fade = round % 2 == 1;
    OwnedImage src(MakeRandomImage(sw, sh, random));
    OwnedImage dst(MakeRandomImage(dw, dh, random));
    std::vector<std::int32_t> expected;
    if (sw == dw && sh == dh) {
      expected = PixelsOf(src.get());
    } else {
      // White is the starting level, and when enlarging it is also what remains in destination
      // pixels no source pixel maps to; the random old contents must not show through.
      expected.assign(static_cast<std::size_t>(dw * dh), 0xFFFFFF);
      std::vector<std::int32_t> s = PixelsOf(src.get());
      // The row-by-row order matters for fade: 255 followed by 0 ends at 204, but 0 followed by
      // 255 ends at 255.
      for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
          std::int32_t& d = expected[(dh * y / sh) * dw + dw * x / sw];
          std::int32_t p = s[y * sw + x];
          int out[3];
          for (int k = 0; k < 3; ++k) {
            int dv = (d >> (8 * k)) & 255, sv = (p >> (8 * k)) & 255;
            out[k] = fade ? (dv * 8 / 10) | sv : dv & sv;
          }
          d = MakeColour(out[0], out[1], out[2]);
        }
    }
    EXPECT_EQ((fade ? ReduceFadeOr : ReduceAnd)(dst.get(), src.get()), 1);
    ASSERT_EQ(PixelsOf(dst.get()), expected) << sw << "x" << sh << " -> " << dw << "x" << dh;
  }
}

TEST(CopyAndFill, MatchPerPixelReferenceOnRandomRegions) {
  GuardRecorder rec;
  std::mt19937 random(13);
  for (int round = 0; round < 100; ++round) {
    int sw = 1 + round % 6, sh = 1 + round / 6 % 5, dw = 1 + round / 2 % 7, dh = 1 + round / 4 % 6;
    OwnedImage src(MakeRandomImage(sw, sh, random));
    OwnedImage dst(MakeRandomImage(dw, dh, random));
    ImageRegion from = RandomRegion(src.get(), sw, sh, random);
    ImageRegion to = RandomRegion(dst.get(), dw, dh, random);
    std::vector<std::int32_t> expected = PixelsOf(dst.get());
    std::vector<std::int32_t> s = PixelsOf(src.get());
    // The source region alone sets the size of a copy; the destination region gives just its
    // corner.
    for (int j = 0; j < from.height; ++j)
      for (int i = 0; i < from.width; ++i) {
        int sx = from.x + i, sy = from.y + j, tx = to.x + i, ty = to.y + j;
        // A pixel is skipped when either end is outside its image, and the others keep their
        // offset, so clipping one side must shift the other equally.
        if (sx < 0 || sy < 0 || sx >= sw || sy >= sh || tx < 0 || ty < 0 || tx >= dw || ty >= dh) continue;
        expected[ty * dw + tx] = s[sy * sw + sx];
      }
    EXPECT_EQ(CopyRegion(to, from), 1);
    ASSERT_EQ(PixelsOf(dst.get()), expected) << "copy round " << round;

    // Filling uses the destination region's own size, and expected still holds the copy's result,
    // so the fill is checked on top of it.
    for (int y = to.y; y < to.y + to.height; ++y)
      for (int x = to.x; x < to.x + to.width; ++x)
        if (x >= 0 && y >= 0 && x < dw && y < dh) expected[y * dw + x] = MakeColour(1, 2, 3);
    EXPECT_EQ(FillRegion(to, 1, 2, 3), 1);
    ASSERT_EQ(PixelsOf(dst.get()), expected) << "fill round " << round;
  }
}

}  // namespace
}  // namespace kavora
