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
using testing::PixelIndex;
using testing::PixelsOf;
using testing::RandomRegion;
using testing::ReferenceScale;

using testing::Grey;


TEST(ScaleImage, EnlargeThreeTimesWorkedValues) {
  GuardRecorder rec;
  OwnedImage src(MakeUniformImage(100, 100, Grey(200)));
  OwnedImage dst(CreateImage(300, 300));
  EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
  // Column 0 and row 0 map exactly onto the first source pixel; the last
  // ones beyond the last, which they repeat.
  for (auto [x, y] : {std::pair{0, 150}, {150, 0}, {0, 0}, {1, 1}, {150, 150}, {299, 299}, {298, 298}, {299, 0}})
    EXPECT_EQ(PixelAt(dst.get(), x, y), Grey(200)) << x << "," << y;
}

// A ramp of four greys (40, 80, 120, 160) along one row or down one column,
// scaled along it: positions before the first pixel and past the last take
// the edge pixel, odd sizes are written to the end.
TEST(ScaleImage, WorkedValuesAlongARamp) {
  GuardRecorder rec;
  const struct {
    int size;
    std::vector<int> levels;
  } cases[] = {{8, {40, 60, 80, 100, 120, 140, 160, 160}},  // 200 %: -2, -1.5, ... 1.5 about the centre
               {5, {56, 88, 120, 152, 160}},                // 125 %
               {3, {66, 120, 160}},                         // 75 %: -1.33 takes 1/3 of 40 and 2/3 of 80
               {4, {40, 80, 120, 160}}};
  for (const auto& c : cases)
    for (bool across : {true, false}) {
      auto ramp = [](int x, int y) { return Grey(40 * (1 + x + y)); };
      OwnedImage src(across ? MakeImage(4, 1, ramp) : MakeImage(1, 4, ramp));
      OwnedImage dst(across ? MakeUniformImage(c.size, 1, Grey(7)) : MakeUniformImage(1, c.size, Grey(7)));
      EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
      for (int i = 0; i < c.size; ++i)
        EXPECT_EQ(PixelAt(dst.get(), across ? i : 0, across ? 0 : i), Grey(c.levels[static_cast<std::size_t>(i)]))
            << c.size << (across ? " across, " : " down, ") << i;
    }
}

TEST(ScaleImage, ScaleToTheSameSizeIsTheIdentity) {
  GuardRecorder rec;
  std::mt19937 random(4);
  for (auto [w, h] : {std::pair{1, 1}, {6, 4}, {7, 5}, {1, 9}, {64, 17}, {333, 251}, {1201, 97}}) {
    OwnedImage src(MakeRandomImage(w, h, random));
    OwnedImage dst(CreateImage(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)));
    EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
    EXPECT_EQ(PixelsOf(dst.get()), PixelsOf(src.get())) << w << "x" << h;
  }
}

// An even picture comes out even to its edges at any size: no pixel black
// for mapping outside, none darkened for a missing neighbour, none left
// unwritten (the destination starts at another grey). A blend of equal
// pixels may land a hair below the grey and truncate one level lower.
TEST(ScaleImage, AnEvenPictureStaysEvenToItsEdges) {
  GuardRecorder rec;
  const struct {
    int sw, sh, dw, dh;
  } cases[] = {{6, 4, 6, 4},      {7, 5, 7, 5},     {100, 100, 300, 300},  {300, 300, 100, 100}, {301, 121, 100, 40},
               {50, 10, 101, 11}, {41, 13, 82, 26}, {1000, 200, 990, 198}, {302, 62, 151, 31},   {1, 1, 5, 3},
               {9, 1, 1, 1},      {300, 2, 2, 2},   {200, 40, 201, 40}};
  for (const auto& c : cases) {
    OwnedImage src(MakeUniformImage(c.sw, c.sh, Grey(90)));
    OwnedImage dst(MakeUniformImage(c.dw, c.dh, Grey(7)));
    EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
    for (int y = 0; y < c.dh; ++y)
      for (int x = 0; x < c.dw; ++x) {
        std::int32_t p = PixelAt(dst.get(), x, y);
        ASSERT_TRUE(p == Grey(90) || p == Grey(89)) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " at "
                                                    << x << "," << y << ": " << std::hex << p;
      }
  }
}

TEST(ScaleImage, ReductionBeyondHundredToOneKeepsTheAxis) {
  GuardRecorder rec;
  // 300 -> 2 columns: percentage 0, so no scaling: the two middle source
  // columns (149 and 150) are shown at full size. The rows are not scaled
  // either (2 -> 2).
  OwnedImage src(MakeImage(300, 2, [](int x, int y) { return MakeColour(x % 256, y, 0); }));
  OwnedImage dst(CreateImage(2, 2));
  EXPECT_EQ(ScaleImage(dst.get(), src.get()), 1);
  for (int y : {0, 1}) {
    EXPECT_EQ(PixelAt(dst.get(), 0, y), MakeColour(149, y, 0)) << y;
    EXPECT_EQ(PixelAt(dst.get(), 1, y), MakeColour(150, y, 0)) << y;
  }
}

// ScaleImage as it was before reads were clamped to the source: integer part
// trunc(u - 1) for u <= 0, black beyond the edges, the last column and row of
// an odd size not visited. Kept only to show that the pixels whose four
// source pixels all lay inside are unchanged: those are returned, every
// other pixel is -1. (From 1225 % up, u - 1 can round to the next whole
// number below u, which gave weights of 1 + 3e-14 and -3e-14 where floor(u)
// gives about 1 and 0: a level apart at most, in a few columns or rows.
// The sizes below stay clear of that.)
std::vector<std::int32_t> FormerScaleInside(ImageBlock src, int dw, int dh) {
  std::vector<std::int32_t> s = PixelsOf(src);
  std::int16_t width = 0, height = 0;
  GetImageSize(src, width, height);
  int sw = width, sh = height;
  auto factor = [](int d, int from) {
    int p = static_cast<int>(static_cast<double>(d) / from * 100);
    return p == 0 || p == 100 ? 1.0 : 100.0 / p;
  };
  double xf = factor(dw, sw), yf = factor(dh, sh);
  std::vector<std::int32_t> out(static_cast<std::size_t>(dw * dh), -1);
  for (int i = -(dh / 2); i < dh / 2; ++i)
    for (int j = -(dw / 2); j < dw / 2; ++j) {
      double u = j * xf, v = i * yf;
      int lx = u <= 0 ? static_cast<int>(u - 1) : static_cast<int>(u);
      int ly = v <= 0 ? static_cast<int>(v - 1) : static_cast<int>(v);
      double fx = u - lx, fy = v - ly;
      int ax = sw / 2 + lx, ay = sh / 2 + ly;
      if (ax < 0 || ax + 1 >= sw || ay < 0 || ay + 1 >= sh) continue;
      auto at = [&](int x, int y, int k) { return static_cast<double>((s[PixelIndex(sw, x, y)] >> (8 * k)) & 255); };
      int ch[3];
      for (int k = 0; k < 3; ++k) {
        int value = static_cast<int>(((1 - fx) * at(ax, ay, k) + fx * at(ax + 1, ay, k)) * (1 - fy) +
                                     fy * ((1 - fx) * at(ax, ay + 1, k) + fx * at(ax + 1, ay + 1, k)));
        ch[k] = value < 0 ? 0 : value > 255 ? 255 : value;
      }
      out[PixelIndex(dw, dw / 2 + j, dh / 2 + i)] = MakeColour(ch[0], ch[1], ch[2]);
    }
  return out;
}

TEST(ScaleImage, PixelsWhoseNeighboursLayInsideAreUnchanged) {
  GuardRecorder rec;
  std::mt19937 random(8);
  struct Case {
    int sw, sh, dw, dh;
  } cases[] = {{64, 17, 64, 17},     {65, 33, 65, 33},   {1000, 200, 990, 198}, {301, 101, 298, 100},
               {640, 64, 320, 32},   {302, 62, 151, 31}, {300, 300, 100, 100},  {301, 121, 100, 40},
               {40, 12, 80, 24},     {41, 13, 82, 26},   {100, 100, 300, 300},  {333, 251, 700, 480},
               {1201, 301, 601, 151}};
  for (const Case& c : cases) {
    OwnedImage src(MakeRandomImage(c.sw, c.sh, random));
    OwnedImage dst(CreateImage(static_cast<std::int16_t>(c.dw), static_cast<std::int16_t>(c.dh)));
    std::vector<std::int32_t> former = FormerScaleInside(src.get(), c.dw, c.dh);
    ASSERT_EQ(ScaleImage(dst.get(), src.get()), 1);
    std::vector<std::int32_t> now = PixelsOf(dst.get());
    int compared = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (former[i] == -1) continue;
      ++compared;
      ASSERT_EQ(now[i], former[i]) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " at "
                                   << i % static_cast<std::size_t>(c.dw) << "," << i / static_cast<std::size_t>(c.dw);
    }
    // Only the outermost few columns and rows had a neighbour outside.
    EXPECT_GE(compared, (c.dw - 5) * (c.dh - 5)) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
  }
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
    bool fade = round % 2 == 1;
    OwnedImage src(MakeRandomImage(sw, sh, random));
    OwnedImage dst(MakeRandomImage(dw, dh, random));
    std::vector<std::int32_t> expected;
    if (sw == dw && sh == dh) {
      expected = PixelsOf(src.get());
    } else {
      expected.assign(static_cast<std::size_t>(dw * dh), 0xFFFFFF);
      std::vector<std::int32_t> s = PixelsOf(src.get());
      for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
          std::int32_t& d = expected[PixelIndex(dw, dw * x / sw, dh * y / sh)];
          std::int32_t p = s[PixelIndex(sw, x, y)];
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
    for (int j = 0; j < from.height; ++j)
      for (int i = 0; i < from.width; ++i) {
        int sx = from.x + i, sy = from.y + j, tx = to.x + i, ty = to.y + j;
        if (sx < 0 || sy < 0 || sx >= sw || sy >= sh || tx < 0 || ty < 0 || tx >= dw || ty >= dh) continue;
        expected[PixelIndex(dw, tx, ty)] = s[PixelIndex(sw, sx, sy)];
      }
    EXPECT_EQ(CopyRegion(to, from), 1);
    ASSERT_EQ(PixelsOf(dst.get()), expected) << "copy round " << round;

    for (int y = to.y; y < to.y + to.height; ++y)
      for (int x = to.x; x < to.x + to.width; ++x)
        if (x >= 0 && y >= 0 && x < dw && y < dh) expected[PixelIndex(dw, x, y)] = MakeColour(1, 2, 3);
    EXPECT_EQ(FillRegion(to, 1, 2, 3), 1);
    ASSERT_EQ(PixelsOf(dst.get()), expected) << "fill round " << round;
  }
}

}  // namespace
}  // namespace kavora
