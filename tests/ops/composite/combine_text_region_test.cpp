/*
 * Checks CombineTextRegion and CombineTextBlock against a plain reference and against worked
 * pixels. ReferenceCombine lets ReferencePrepare filter the source block in place, then walks the
 * inner pixels and sends each channel through ReferenceChannel. Because the block itself can
 * change, comparisons with the reference run on separate copies of both images. The later tests
 * cover refusals and the block call, whose gamma mode is compared with two reference passes in a
 * row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ops/composite/combine_text_region.h"
#include "ops/composite/relief_matrices.h"
#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "ops/apply_filter.h"
#include "ops/point_operations.h"
#include "tests/common/test_images.h"

namespace {

using namespace kavora;
using namespace kavora::testing;

// The mode's preparation of the source block, step by step as the text
// commands describe it; returns the key and fills the reference colour.
std::int32_t ReferencePrepare(const ImageRegion& source, int mode, std::int32_t key, int reference[3]) {
  if (mode == 9) ApplyFixedFilter(source, kEdgeFilter);
  // Modes 1 to 5 and 9 keep the caller's key and leave the reference colour as it was; only the
  // relief modes 6 to 8 derive both from the block.
  if (mode < 6 || mode > 8) return key;
  if (mode == 8) {
    FilterMatrix strong = ReliefStrongMatrix();
    ApplyFilter(source, strong);
  } else {
    ApplyFixedFilter(source, kEmbossFilter);
  }
  GrayRegion(source);
  // The key is the region's upper-left pixel, read after the grey step but before edge emphasis
  // and inversion. If that position lies outside the image the key is -1, and the loop below turns
  // it into 255 per channel, or 0 in mode 7.
  key = GetRegionPixel(source);
  if (mode != 8) ApplyFixedFilter(source, kEdgeEmphasisFilter);
  if (mode == 7) InvertRegion(source);
  for (int c = 0; c < 3; ++c) {
    const int channel = (key >> (8 * c)) & 0xFF;
    // Mode 7 inverts the block, so its reference is inverted too, while the returned key is not.
    // With a key of 128 the flat background becomes 127 and is not skipped as the key, but it adds
    // 127 - 127 = 0 and leaves the destination as it is.
    reference[c] = mode == 7 ? 255 - channel : channel;
  }
  return key;
}

// One channel of the mode's rule, in 16-bit arithmetic (c: 0 red, 1 green, 2 blue).
int ReferenceChannel(int mode, int p, int s, int d, int y, int c, const GammaTableRecord& gamma,
                     const int reference[3]) {
  // The product is cut to 16 bits before any division. Percentages up to 100 fit, as 255 * 100 =
  // 25500, but 255 * 129 = 32895 would wrap to -32641.
  auto mul = [](int a, int b) { return static_cast<int>(static_cast<std::int16_t>(a * b)); };
  switch (mode) {
    case 1:
    // The two shares are truncated separately, so white over white at 50 gives 127 + 127 = 254 and
    // not 255. One rounded division of the sum would not match.
    case 9: return mul(d, p) / 100 + mul(s, 100 - p) / 100;
    case 2: return y / 2 + mul(s, p) / 100;
    case 3: return mul(y, p) / 100 + s;
    // Here, as in mode 5, the glyph's colour does not enter the result; the block only decides
    // which pixels change.
    case 4: return mul(d, p) / 100;
    case 5: {
      const std::uint16_t* tables[3] = {gamma.red, gamma.green, gamma.blue};
      return tables[c][d];
    }
    // The relief modes add how far the filtered block departs from its background. The sum can
    // leave 0 to 255 on either side, and the caller clamps it.
    default: return d + s - reference[c];
  }
}

void ReferenceCombine(const ImageRegion& destination, const ImageRegion& source, std::int32_t key, int mode, int p) {
  int reference[3] = {0, 0, 0};
  // Preparation comes first because the loop has to read the filtered block and compare with the
  // key derived from it.
  key = ReferencePrepare(source, mode, key, reference);
  GammaTableRecord gamma{};
  if (mode == 5) {
    ASSERT_EQ(D_GETGAMMATB(static_cast<std::int16_t>(p), &gamma), 1);
  }
  PixelCursor dst, src;
  ASSERT_EQ(LockImage(destination.image, dst), 1);
  ASSERT_EQ(LockImage(source.image, src), 1);
  // The walk takes its size from the source region and leaves out a frame one pixel wide. A 3 x 3
  // region has the single inner pixel (1, 1); a side of 1 or 2 has none, so then nothing is
  // combined, though the block is still prepared.
  for (int i = 1; i <= source.height - 2; ++i) {
    for (int j = 1; j <= source.width - 2; ++j) {
      const std::int32_t s = GetImagePixel(src, source.x + j, source.y + i);
      if (s == kNoPixel || s == key) continue;
      const std::int32_t d = GetImagePixel(dst, destination.x + j, destination.y + i);
      // A region may hang over the destination's edge; the pixels outside are passed over.
      if (d == kNoPixel) continue;
      // The luminance comes from the destination pixel before it is written, so all three channels
      // use the same value.
      const int y = (30 * ColourRed(d) + 59 * ColourGreen(d) + 11 * ColourBlue(d)) / 100;
      int n[3];
      for (int c = 0; c < 3; ++c) {
        const int value =
            ReferenceChannel(mode, p, (s >> (8 * c)) & 0xFF, (d >> (8 * c)) & 0xFF, y, c, gamma, reference);
        // The value is cut to 16 bits first and clamped after: 10 + 0 - 128 = -118 becomes 0.
        n[c] = std::clamp<int>(static_cast<std::int16_t>(value), 0, 255);
      }
      PutImagePixel(dst, destination.x + j, destination.y + i, MakeColour(n[0], n[1], n[2]));
    }
  }
  GmemUnlock(source.image);
  GmemUnlock(destination.image);
}

// A text-like block: black with a few coloured strokes.
ImageBlock MakeTextBlock(int width, int height, std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 5);
  const std::int32_t colours[3] = {MakeColour(128, 0, 0), MakeColour(0, 128, 0), MakeColour(255, 128, 255)};
  return MakeImage(width, height, [&](int, int) {
    // Three of the six equally likely picks are black, so about half the pixels equal the key 0
    // and are transparent in the modes that keep that key.
    const int k = pick(random);
    return k < 3 ? colours[k] : 0;
  });
}

TEST(CombineTextRegion, EveryModeMatchesTheReferenceOnRandomBlocks) {
  std::mt19937 random(21);
  std::uniform_int_distribution<int> percent(0, 100);
  for (int mode = 1; mode <= 9; ++mode) {
    for (int round = 0; round < 25; ++round) {
      const int dw = 3 + static_cast<int>(random() % 9), dh = 3 + static_cast<int>(random() % 7);
      const int sw = 1 + static_cast<int>(random() % 10), sh = 1 + static_cast<int>(random() % 8);
      OwnedImage dst(MakeRandomImage(dw, dh, random));
      // Both copies are made before the call, as it may change the destination and the block
      // alike.
      OwnedImage expected(DuplicateImage(dst.get()));
      OwnedImage block(MakeTextBlock(sw, sh, random));
      OwnedImage expectedBlock(DuplicateImage(block.get()));
      // Offsets from -2 to 3 push the regions over the image edges; halved for the source they run
      // from -1 to 1, which also covers a key read outside the block.
      std::uniform_int_distribution<int> at(-2, 3);
      ImageRegion destination{dst.get(), static_cast<std::int16_t>(at(random)), static_cast<std::int16_t>(at(random)),
                              0, 0};
      ImageRegion source{block.get(), static_cast<std::int16_t>(at(random) / 2),
                         static_cast<std::int16_t>(at(random) / 2), static_cast<std::int16_t>(sw),
                         static_cast<std::int16_t>(sh)};
      // Mode 5 takes p as a gamma and refuses 100, so its values are drawn from 150 to 250 instead
      // of 0 to 100.
      const int p = mode == 5 ? 150 + percent(random) : percent(random);
      ASSERT_EQ(CombineTextRegion(destination, source, 0, mode, p), 1);
      // Only the handles are exchanged, so the reference works at the same positions on the
      // untouched copies.
      destination.image = expected.get();
      source.image = expectedBlock.get();
      ReferenceCombine(destination, source, 0, mode, p);
      ASSERT_EQ(PixelsOf(dst.get()), PixelsOf(expected.get())) << "mode " << mode << " round " << round;
      ASSERT_EQ(PixelsOf(block.get()), PixelsOf(expectedBlock.get())) << "mode " << mode << " round " << round;
    }
  }
}

TEST(CombineTextRegion, TheOuterFrameNeverChanges) {
  std::mt19937 random(4);
  for (int mode = 1; mode <= 9; ++mode) {
    OwnedImage dst(MakeRandomImage(8, 6, random));
    const std::vector<std::int32_t> before = PixelsOf(dst.get());
    // A block without any black has no transparent pixel at key 0, so in the modes that use that
    // key nothing but the frame rule protects the border.
    OwnedImage block(MakeUniformImage(8, 6, MakeColour(255, 255, 255)));
    ASSERT_EQ(CombineTextRegion(ImageRegion{dst.get(), 0, 0, 0, 0}, ImageRegion{block.get(), 0, 0, 8, 6}, 0, mode,
                                mode == 5 ? 200 : 40),
              1);
    const std::vector<std::int32_t> after = PixelsOf(dst.get());
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool frame = x == 0 || y == 0 || x == 7 || y == 5;
        EXPECT_TRUE(!frame || after[PixelIndex(8, x, y)] == before[PixelIndex(8, x, y)])
            << mode << " " << x << "," << y;
      }
    }
  }
}

// One case for a 3 x 3 block of a single glyph colour over a 3 x 3 image of a single colour; the
// result is the centre, the one pixel that can change.
struct PixelCase {
  const char* name;
  int mode;
  int p;
  std::int32_t glyph;
  std::int32_t image;
  std::int32_t result;
};

TEST(CombineTextRegion, WorkedNumbers) {
  const PixelCase cases[] = {
      {"mode 1 at 50 over white", 1, 50, MakeColour(0, 128, 0), MakeColour(255, 255, 255), MakeColour(127, 191, 127)},
      {"mode 4 at 70", 4, 70, MakeColour(128, 0, 128), MakeColour(200, 100, 50), MakeColour(140, 70, 35)},
      // Y = 124 for (200, 100, 50)
      {"mode 2 at 85", 2, 85, MakeColour(0, 0, 128), MakeColour(200, 100, 50), MakeColour(62, 62, 170)},
      {"mode 3 at 50", 3, 50, MakeColour(128, 0, 0), MakeColour(200, 100, 50), MakeColour(190, 62, 62)},
      {"mode 3 clamps", 3, 50, MakeColour(255, 0, 0), MakeColour(255, 255, 255), MakeColour(255, 127, 127)},
      {"black glyph is transparent", 4, 70, 0, MakeColour(200, 100, 50), MakeColour(200, 100, 50)},
  };
  for (const PixelCase& c : cases) {
    OwnedImage dst(MakeUniformImage(3, 3, c.image));
    OwnedImage block(MakeUniformImage(3, 3, c.glyph));
    ASSERT_EQ(CombineTextRegion(ImageRegion{dst.get(), 0, 0, 0, 0}, ImageRegion{block.get(), 0, 0, 3, 3}, 0, c.mode,
                                c.p),
              1);
    EXPECT_EQ(PixelAt(dst.get(), 1, 1), c.result) << c.name;
  }
}

TEST(CombineTextRegion, GammaModeUsesTheGammaTableAndRefusesABadGamma) {
  OwnedImage dst(MakeUniformImage(3, 3, MakeColour(64, 128, 0)));
  OwnedImage block(MakeUniformImage(3, 3, MakeColour(128, 0, 0)));
  GammaTableRecord gamma;
  ASSERT_EQ(D_GETGAMMATB(200, &gamma), 1);
  const ImageRegion destination{dst.get(), 0, 0, 0, 0};
  const ImageRegion source{block.get(), 0, 0, 3, 3};
  // The refused call runs first, while the destination still has its first colour, so the next
  // check can show that it wrote nothing.
  EXPECT_EQ(CombineTextRegion(destination, source, 0, 5, 100), 0);
  EXPECT_EQ(PixelAt(dst.get(), 1, 1), MakeColour(64, 128, 0));
  ASSERT_EQ(CombineTextRegion(destination, source, 0, 5, 200), 1);
  EXPECT_EQ(PixelAt(dst.get(), 1, 1), MakeColour(gamma.red[64], gamma.green[128], 0));
}

TEST(CombineTextRegion, UnknownModesAreRefused) {
  OwnedImage dst(MakeUniformImage(3, 3, MakeColour(5, 5, 5)));
  OwnedImage block(MakeUniformImage(3, 3, MakeColour(128, 0, 0)));
  // These are the neighbours of the range 1 to 9 and a negative value. The reference is no help
  // here, since its default branch would treat them as relief modes.
  for (const int mode : {0, 10, -1}) {
    EXPECT_EQ(CombineTextRegion(ImageRegion{dst.get(), 0, 0, 0, 0}, ImageRegion{block.get(), 0, 0, 3, 3}, 0, mode, 50),
              0);
    EXPECT_EQ(PixelAt(dst.get(), 1, 1), MakeColour(5, 5, 5));
  }
}

// A block 20 x 16 with a filled glyph rectangle (5..14, 4..11) of the
// raised composite's colour, over a uniform grey image.
TEST(CombineTextBlock, RaisedCompositeChangesOnlyTheGlyphEdges) {
  const std::int32_t grey = MakeColour(100, 100, 100);
  OwnedImage dst(MakeUniformImage(20, 16, grey));
  OwnedImage block(MakeImage(20, 16, [](int x, int y) {
    return x >= 5 && x <= 14 && y >= 4 && y <= 11 ? MakeColour(128, 0, 0) : 0;
  }));
  ASSERT_EQ(CombineTextBlock(ImageRegion{dst.get(), 0, 0, 0, 0}, ImageRegion{block.get(), 0, 0, 20, 16}, 6, 75), 1);
  EXPECT_EQ(PixelAt(dst.get(), 1, 1), grey);  // away from the glyph
  EXPECT_EQ(PixelAt(dst.get(), 18, 14), grey);
  EXPECT_EQ(PixelAt(dst.get(), 9, 7), MakeColour(75, 75, 75));  // inside the stroke: darkened to 75 %
  // Just outside the upper-left corner: emboss 166 after grey, edge emphasis
  // (7 * 166 - 3 * 128 - 166) / 3 = 204, plus 100 - 128.
  EXPECT_EQ(PixelAt(dst.get(), 4, 3), MakeColour(176, 176, 176));
  const std::int32_t lowerRight = PixelAt(dst.get(), 15, 12);
  EXPECT_LT(ColourRed(lowerRight), 100);  // dark toward the lower right
}

struct ReliefBlockCase {
  int t;
  int p;
  int inside;  // grey level inside the stroke, away from its edges
};

TEST(CombineTextBlock, ReliefModesDarkenTheStrokesByTheirPercentage) {
  // The grey of 100 falls to 75 and 60 inside the strokes for t 6 and 7. For t 8 it stays 100
  // there, so a change of p would not show at this pixel.
  const ReliefBlockCase cases[] = {{6, 75, 75}, {7, 60, 60}, {8, 60, 100}};
  for (const ReliefBlockCase& c : cases) {
    const std::int32_t grey = MakeColour(100, 100, 100);
    OwnedImage dst(MakeUniformImage(24, 20, grey));
    OwnedImage block(MakeImage(24, 20, [](int x, int y) {
      return x >= 6 && x <= 17 && y >= 5 && y <= 14 ? MakeColour(255, 128, 255) : 0;
    }));
    ASSERT_EQ(CombineTextBlock(ImageRegion{dst.get(), 0, 0, 0, 0}, ImageRegion{block.get(), 0, 0, 24, 20}, c.t, c.p),
              1);
    // This pixel lies at least four pixels inside the stroke on every side, where the block is
    // flat and the relief adds nothing.
    EXPECT_EQ(PixelAt(dst.get(), 11, 9), MakeColour(c.inside, c.inside, c.inside)) << c.t;
    EXPECT_EQ(PixelAt(dst.get(), 2, 2), grey) << c.t;
    EXPECT_EQ(PixelAt(dst.get(), 21, 17), grey) << c.t;
    EXPECT_NE(PixelAt(dst.get(), 5, 4), grey) << c.t;  // the stroke's upper-left edge
  }
}

TEST(CombineTextBlock, GammaModeBrightensThenDrawsTheOutlines) {
  OwnedImage dst(MakeUniformImage(12, 12, MakeColour(64, 64, 64)));
  auto glyph = [](int x, int y) { return x >= 3 && x <= 8 && y >= 3 && y <= 8 ? MakeColour(128, 0, 0) : 0; };
  OwnedImage block(MakeImage(12, 12, glyph));
  OwnedImage expected(MakeUniformImage(12, 12, MakeColour(64, 64, 64)));
  OwnedImage expectedBlock(MakeImage(12, 12, glyph));
  ASSERT_EQ(CombineTextBlock(ImageRegion{dst.get(), 0, 0, 0, 0}, ImageRegion{block.get(), 0, 0, 12, 12}, 5, 200), 1);
  const ImageRegion destination{expected.get(), 0, 0, 0, 0};
  const ImageRegion source{expectedBlock.get(), 0, 0, 12, 12};
  ReferenceCombine(destination, source, 0, 5, 200);
  // The order matters: mode 9 edge-filters the block in place, so the gamma pass has to use it as
  // a stencil before that. At p = 0 the rule reduces to the filtered source pixel, which replaces
  // the destination wherever it differs from the key.
  ReferenceCombine(destination, source, 0, 9, 0);
  EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(expected.get()));
  GammaTableRecord gamma;
  ASSERT_EQ(D_GETGAMMATB(200, &gamma), 1);
  EXPECT_EQ(PixelAt(dst.get(), 1, 1), MakeColour(64, 64, 64));
}

}  // namespace
