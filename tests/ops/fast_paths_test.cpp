// The fast paths of the operations (16-bit filter sums, rows kept instead
// of a full duplicate, vector row kernels, the two-pass resampling, the
// colour memo of the YSH tone) against slow per-pixel forms, on images wide
// enough for the vector steps and their tails, regions past every edge, and
// every thread count.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "image/parallel_rows.h"
#include "ops/apply_filter.h"
#include "ops/channel_tables.h"
#include "ops/dither_region.h"
#include "ops/point_operations.h"
#include "ops/rgb_tone.h"
#include "ops/scale_image.h"
#include "ops/ysh_tone.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"
#include "tests/ops/scale_reference.h"

namespace kavora {
namespace {

using testing::GuardRecorder;
using testing::MakeImage;
using testing::MakeRandomImage;
using testing::OwnedImage;
using testing::PixelIndex;
using testing::PixelsOf;
using testing::ReferenceScale;

// Runs with a thread count and restores the default afterwards.
class ThreadCount {
 public:
  explicit ThreadCount(int count) { SetParallelThreadCount(count); }
  ~ThreadCount() { SetParallelThreadCount(0); }
  ThreadCount(const ThreadCount&) = delete;
  ThreadCount& operator=(const ThreadCount&) = delete;
};

int Channel(std::int32_t colour, int k) { return (colour >> (8 * k)) & 0xFF; }

// The convolution as described: every read from the pixels as they were,
// missing weighted taps lowering the count.
std::vector<std::int32_t> SlowFilter(const std::vector<std::int32_t>& before, int w, int h, const ImageRegion& r,
                                     const FilterMatrix& f, int radius) {
  std::vector<std::int32_t> after = before;
  int taps = (2 * radius + 1) * (2 * radius + 1);
  for (int y = std::max<int>(r.y, 0); y < std::min<int>(r.y + r.height, h); ++y)
    for (int x = std::max<int>(r.x, 0); x < std::min<int>(r.x + r.width, w); ++x) {
      std::int32_t sums[3] = {};
      int count = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          std::int32_t k = f.coefficients[CoefficientIndex(dx, dy)];
          bool inside = x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h;
          if ((dx != 0 || dy != 0) && (k == 0 || !inside)) {
            count += k == 0 ? 1 : 0;
            continue;
          }
          for (int c = 0; c < 3; ++c) sums[c] += k * Channel(before[PixelIndex(w, x + dx, y + dy)], c);
          ++count;
        }
      int out[3];
      for (int c = 0; c < 3; ++c) {
        std::int32_t s =
            count < taps
                ? static_cast<std::int32_t>(static_cast<std::uint32_t>(sums[c]) * static_cast<std::uint32_t>(taps)) /
                      count
                : sums[c];
        out[c] = std::clamp(s / f.divisor + f.offset, 0, 255);
      }
      after[PixelIndex(w, x, y)] = MakeColour(out[0], out[1], out[2]);
    }
  return after;
}

// Regions over a w x h image: whole, inside, and past each edge.
std::vector<ImageRegion> EdgeRegions(ImageBlock image, int w, int h) {
  auto region = [image](int x, int y, int rw, int rh) {
    return ImageRegion{image, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                       static_cast<std::int16_t>(rw), static_cast<std::int16_t>(rh)};
  };
  return {region(0, 0, w, h),         region(3, 2, w - 7, h - 5),   region(-9, -4, w / 2, h / 2),
          region(w / 3, h / 3, w, h), region(-2, -3, w + 5, h + 6), region(w - 1, 0, 40, h)};
}

FilterMatrix RandomMatrix(std::mt19937& random, int limit, bool outer) {
  std::uniform_int_distribution<int> coefficient(-limit, limit);
  std::uniform_int_distribution<int> pick(0, 2);
  FilterMatrix f = MakeFilter5({}, 1, 0);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      bool ring2 = std::max(std::abs(dx), std::abs(dy)) == 2;
      if (pick(random) != 0 && (outer || !ring2))
        f.coefficients[CoefficientIndex(dx, dy)] = static_cast<std::int16_t>(coefficient(random));
    }
  f.coefficients[CoefficientIndex(1, 0)] = static_cast<std::int16_t>(coefficient(random) | 1);
  std::uniform_int_distribution<int> divisor(-40, 40);
  f.divisor = static_cast<std::int16_t>(divisor(random) | 1);
  f.offset = static_cast<std::int16_t>(divisor(random) * 4);
  return f;
}

TEST(FastPaths, FiltersMatchTheSlowFormOnWideImagesRegionsAndThreadCounts) {
  GuardRecorder rec;
  std::mt19937 random(2024);
  std::vector<FilterMatrix> filters;
  for (int n = kBlurFilter; n <= kNaturalFilter; ++n) filters.push_back(*FixedFilterRecord(n));
  // 16-bit sums (small weights), sums at the 16-bit limit (128 * 255), and
  // 32-bit sums (large weights).
  for (int limit : {12, 90, 3000}) {
    filters.push_back(RandomMatrix(random, limit, false));
    filters.push_back(RandomMatrix(random, limit, true));
  }
  filters.push_back(MakeFilter3({64, 0, 0, 0, 64, 0, 0, 0, 0}, -1, 7));
  struct Size {
    int w, h;
  } sizes[] = {{70, 23}, {257, 40}, {33, 3}, {40, 1}};
  for (const Size& s : sizes)
    for (FilterMatrix f : filters)
      for (int threads : {1, 0, 5}) {
        ThreadCount count(threads);
        OwnedImage image(MakeRandomImage(s.w, s.h, random));
        for (const ImageRegion& r : EdgeRegions(image.get(), s.w, s.h)) {
          std::vector<std::int32_t> before = PixelsOf(image.get());
          ASSERT_EQ(ApplyFilter(r, f), 1);
          std::vector<std::int32_t> expected = SlowFilter(before, s.w, s.h, r, f, f.size / 2);
          ASSERT_EQ(PixelsOf(image.get()), expected)
              << s.w << "x" << s.h << " threads " << threads << " region " << r.x << "," << r.y << " " << r.width
              << "x" << r.height << " divisor " << f.divisor;
        }
      }
  EXPECT_EQ(rec.heap().BlockCount(), 0u);
}

// Dither thresholds outside the range of the levels act as always black
// (above it) or never black (below it).
TEST(FastPaths, DitherWithThresholdsBeyondTheLevels) {
  GuardRecorder rec;
  std::mt19937 random(5);
  DitherPattern p;
  p.size = 4;
  const std::int16_t cells[16] = {-5, 16, 0, 15, 300, 8, -32768, 32767, 1, 7, 14, 2, 9, 3, 11, 12};
  for (int i = 0; i < 16; ++i) p.thresholds[static_cast<std::size_t>(8 * (i / 4) + i % 4)] = cells[i];
  OwnedImage image(MakeRandomImage(101, 9, random));
  ImageRegion r{image.get(), -3, 1, 110, 7};
  std::vector<std::int32_t> expected = PixelsOf(image.get());
  for (int y = 1; y < 8; ++y)
    for (int x = 0; x < 101; ++x) {
      std::int32_t c = expected[PixelIndex(101, x, y)];
      int level = Luminance(static_cast<std::uint16_t>(Channel(c, 0)), static_cast<std::uint16_t>(Channel(c, 1)),
                            static_cast<std::uint16_t>(Channel(c, 2))) >>
                  4;
      int t = cells[4 * ((y - r.y) % 4) + (x - r.x) % 4];
      expected[PixelIndex(101, x, y)] = level < t ? 0 : 0xFFFFFF;
    }
  ASSERT_EQ(DitherRegion(r, p), 1);
  EXPECT_EQ(PixelsOf(image.get()), expected);
}

TEST(FastPaths, ScaleImageMatchesTheSlowFormUpDownAndAtTheBlockEnd) {
  GuardRecorder rec;
  std::mt19937 random(77);
  // Widths that are multiples of 4 end their top row (the last stored row)
  // exactly at the end of the block. 1000 to 12 columns is 1 %: a factor of
  // 100, with columns clamped to the edges on both sides of the others.
  // Odd and even sizes at 100 %, 99 %, 50 %, 33 % and 200 %; one column more
  // than the source at 100 %, and sources of one pixel.
  struct Case {
    int sw, sh, dw, dh;
  } cases[] = {{40, 12, 120, 36},
               {123, 30, 41, 10},
               {64, 17, 64, 17},
               {255, 41, 255, 41},
               {36, 8, 100, 33},
               {301, 5, 99, 2},
               {500, 9, 90, 4},
               {1000, 7, 12, 3},
               {201, 31, 199, 30},
               {302, 62, 151, 31},
               {256, 60, 512, 120},
               {257, 61, 514, 123},
               {200, 40, 201, 40},
               {1, 1, 9, 7},
               {5, 1, 3, 1},
               // on several threads
               {300, 120, 900, 360},
               {900, 300, 297, 99},
               {1201, 301, 1201, 301},
               {1000, 400, 990, 396},
               {2402, 600, 1201, 300},
               {401, 151, 802, 302}};
  for (const Case& c : cases)
    for (int threads : {1, 0}) {
      ThreadCount count(threads);
      OwnedImage source(MakeRandomImage(c.sw, c.sh, random));
      OwnedImage destination(CreateImage(static_cast<std::int16_t>(c.dw), static_cast<std::int16_t>(c.dh)));
      std::vector<std::int32_t> expected = ReferenceScale(destination.get(), source.get());
      ASSERT_EQ(ScaleImage(destination.get(), source.get()), 1);
      EXPECT_EQ(PixelsOf(destination.get()), expected)
          << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh << " threads " << threads;
    }
}

// Reductions estimate in float first and compute again in double where an
// estimate cannot decide: where the exact value is an integer (even areas,
// neighbours alike) or lies within about 1e-4 of one (percentages such as 99,
// whose exact values are multiples of 1 / 99^2). Pictures with even bands
// make whole rows undecided, which sends the following rows straight to
// double and back. 50 % is done in double from the start.
TEST(FastPaths, ScaleImageReductionsMatchTheSlowFormWhereEstimatesCannotDecide) {
  GuardRecorder rec;
  std::mt19937 random(29);
  std::uniform_int_distribution<int> noise(-3, 3);
  std::uniform_int_distribution<int> channel(0, 255);
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  struct Picture {
    const char* name;
    std::function<std::int32_t(int, int)> colour;
  } pictures[] = {
      {"noise", [&](int, int) { return MakeColour(channel(random), channel(random), channel(random)); }},
      {"ramps with little noise",
       [&](int x, int y) { return MakeColour(clamp(x / 4 + noise(random)), clamp(y + noise(random)), 128); }},
      {"even bands across noise",
       [&](int x, int y) {
         bool even = (y / 40) % 2 == 0 || x < 200;
         return even ? MakeColour(255, y % 3 * 100, 0) : MakeColour(channel(random), channel(random), 255);
       }},
  };
  // The 1000 x 300 and 2000 x 600 cases, at 33 %, have columns clamped onto
  // the first and the last pixel for several steps of four. With byte
  // permutes, steps of sixteen columns read windows of 128 bytes: 13 % still
  // fits them, 11 % does not (eight-column steps throughout). 1212 x 93 and
  // 1200 x 90 end their top row at the end of the block; the first has a
  // row from it and the next where the last windows would leave the block,
  // the second leaves twelve columns after the sixteen-column steps.
  struct Case {
    int sw, sh, dw, dh;
  } cases[] = {{999, 300, 330, 99},  {1000, 200, 990, 198}, {803, 160, 779, 155},  {500, 120, 335, 80},
               {640, 64, 320, 32},   {1001, 90, 333, 29},   {1000, 300, 339, 101}, {2000, 600, 679, 203},
               {2000, 100, 260, 33}, {2000, 100, 220, 41},  {1212, 93, 400, 31},   {1200, 90, 396, 30}};
  for (const Picture& picture : pictures)
    for (const Case& c : cases)
      for (int threads : {1, 0}) {
        ThreadCount count(threads);
        OwnedImage source(MakeImage(c.sw, c.sh, picture.colour));
        OwnedImage destination(CreateImage(static_cast<std::int16_t>(c.dw), static_cast<std::int16_t>(c.dh)));
        std::vector<std::int32_t> expected = ReferenceScale(destination.get(), source.get());
        ASSERT_EQ(ScaleImage(destination.get(), source.get()), 1);
        ASSERT_EQ(PixelsOf(destination.get()), expected)
            << picture.name << ", " << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh << " threads " << threads;
      }
}

// Colours that share the memo's index (equal red, green and low six bits of
// blue) must not take each other's results. The plain route converts every
// pixel, so it keeps the memo from the start.
TEST(FastPaths, YshToneMemoKeepsCollidingColoursApart) {
  GuardRecorder rec;
  std::mt19937 random(3);
  std::uniform_int_distribution<int> pick(0, 3);
  OwnedImage image(MakeImage(120, 60, [&](int x, int) { return MakeColour(x % 7 * 30, 90, 5 + 64 * pick(random)); }));
  std::vector<std::int32_t> before = PixelsOf(image.get());
  ASSERT_EQ(YshTone({image.get(), 0, 0, 120, 60}, 120, 80, -40, YshRoute::Plain), 1);
  std::vector<std::int32_t> after = PixelsOf(image.get());
  for (std::size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(after[i],
              YshToneColour(Channel(before[i], 0), Channel(before[i], 1), Channel(before[i], 2), 120, 80, -40))
        << i;
}

// Gray in vector steps of sixteen pixels, widths with tails of many
// lengths; at 70 the inner region ends fifteen pixels after its last step,
// with pixels of the image after it that must stay.
TEST(FastPaths, GrayMatchesTheLuminanceRule) {
  GuardRecorder rec;
  std::mt19937 random(4);
  for (int w : {63, 64, 65, 70, 257}) {
    OwnedImage image(MakeRandomImage(w, 4, random));
    for (const ImageRegion& r : EdgeRegions(image.get(), w, 4)) {
      std::vector<std::int32_t> expected = PixelsOf(image.get());
      for (int y = std::max<int>(r.y, 0); y < std::min(r.y + r.height, 4); ++y)
        for (int x = std::max<int>(r.x, 0); x < std::min<int>(r.x + r.width, w); ++x) {
          std::int32_t c = expected[PixelIndex(w, x, y)];
          int v = Luminance(static_cast<std::uint16_t>(Channel(c, 0)), static_cast<std::uint16_t>(Channel(c, 1)),
                            static_cast<std::uint16_t>(Channel(c, 2)));
          expected[PixelIndex(w, x, y)] = MakeColour(v, v, v);
        }
      ASSERT_EQ(GrayRegion(r), 1);
      ASSERT_EQ(PixelsOf(image.get()), expected) << w;
    }
  }
}

// Every sum 30 R + 59 G + 11 B that a colour reaches, once each, in a row
// that the vector steps take whole: the quotient by 100 is exact for each.
TEST(FastPaths, GrayIsExactForEverySumOfTheChannels) {
  GuardRecorder rec;
  std::vector<std::int32_t> colours;
  std::vector<bool> reached(30 * 255 + 59 * 255 + 11 * 255 + 1);
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        const auto sum = static_cast<std::size_t>(30 * r + 59 * g + 11 * b);
        if (reached[sum]) continue;
        reached[sum] = true;
        colours.push_back(MakeColour(r, g, b));
      }
  constexpr int kWidth = 1024;
  const int height = static_cast<int>((colours.size() + kWidth - 1) / kWidth);
  OwnedImage image(MakeImage(kWidth, height, [&](int x, int y) {
    const auto i = static_cast<std::size_t>(y * kWidth + x);
    return i < colours.size() ? colours[i] : 0;
  }));
  std::vector<std::int32_t> expected = PixelsOf(image.get());
  for (std::int32_t& c : expected) {
    const int v = Luminance(static_cast<std::uint16_t>(Channel(c, 0)), static_cast<std::uint16_t>(Channel(c, 1)),
                            static_cast<std::uint16_t>(Channel(c, 2)));
    c = MakeColour(v, v, v);
  }
  ASSERT_EQ(GrayRegion(ImageRegion{image.get(), 0, 0, kWidth, static_cast<std::int16_t>(height)}), 1);
  EXPECT_EQ(PixelsOf(image.get()), expected);
}

// Mirror y in blocks of sixteen pairs: widths around the block sizes, odd
// and even, regions past the edges (pairs with one pixel outside stay).
TEST(FastPaths, MirrorYMatchesPairByPairExchange) {
  GuardRecorder rec;
  std::mt19937 random(9);
  for (int w : {31, 32, 33, 64, 65, 97}) {
    OwnedImage image(MakeRandomImage(w, 3, random));
    for (const ImageRegion& r : EdgeRegions(image.get(), w, 3)) {
      std::vector<std::int32_t> expected = PixelsOf(image.get());
      for (int i = 0; i < r.width / 2; ++i)
        for (int y = std::max<int>(r.y, 0); y < std::min(r.y + r.height, 3); ++y) {
          int a = r.x + i, b = r.x + r.width - 1 - i;
          if (a >= 0 && a < w && b >= 0 && b < w)
            std::swap(expected[PixelIndex(w, a, y)], expected[PixelIndex(w, b, y)]);
        }
      ASSERT_EQ(MirrorYRegion(r), r.width >= 2 ? 1 : 0);
      ASSERT_EQ(PixelsOf(image.get()), expected) << w << " region " << r.x << "," << r.y << " " << r.width;
    }
    std::vector<std::int32_t> before = PixelsOf(image.get());
    ASSERT_EQ(MirrorYImage(image.get()), 1);
    std::vector<std::int32_t> after = PixelsOf(image.get());
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(after[PixelIndex(w, x, y)], before[PixelIndex(w, w - 1 - x, y)]) << w;
  }
}

// Large regions look their channels up two bytes at a time; odd rows end
// with a single pixel.
TEST(FastPaths, ChannelTablesOnLargeRegionsMatchThePerChannelRule) {
  GuardRecorder rec;
  std::mt19937 random(21);
  OwnedImage image(MakeRandomImage(613, 457, random));
  ImageRegion r{image.get(), -5, 7, 612, 460};  // 607 columns inside
  std::vector<std::int32_t> expected = PixelsOf(image.get());
  auto rule = [](int v, int p) { return std::clamp(v * p / 100, 0, 255); };
  const int percent[3] = {150, 37, 100};  // red, green, blue
  for (int y = 7; y < 457; ++y)
    for (int x = 0; x < 607; ++x) {
      std::int32_t c = expected[PixelIndex(613, x, y)];
      expected[PixelIndex(613, x, y)] = MakeColour(rule(Channel(c, 0), percent[0]), rule(Channel(c, 1), percent[1]),
                                                   rule(Channel(c, 2), percent[2]));
    }
  ASSERT_EQ(RgbMultiply1(r, 150, 37, 100), 1);
  EXPECT_EQ(PixelsOf(image.get()), expected);
}

// Each way of looking the tables up, whichever this processor would take,
// on rows of every length near the vector widths and on a large region
// whose rows end with a single pixel.
TEST(FastPaths, EveryChannelTableRouteMatchesThePerPixelLookUp) {
  GuardRecorder rec;
  std::mt19937 random(23);
  ChannelTable tables[3];
  for (ChannelTable& table : tables)
    for (std::uint8_t& entry : table) entry = static_cast<std::uint8_t>(random());
  std::vector<ImageRegion> regions;
  OwnedImage rows(MakeRandomImage(150, 140, random));
  for (int width = 1; width <= 140; ++width)
    regions.push_back({rows.get(), static_cast<std::int16_t>(width % 7), static_cast<std::int16_t>(width - 1),
                       static_cast<std::int16_t>(width), 1});
  OwnedImage large(MakeRandomImage(613, 457, random));
  regions.push_back({large.get(), -5, 7, 612, 460});
  for (ChannelTableRoute route :
       {ChannelTableRoute::Fastest, ChannelTableRoute::PairTables, ChannelTableRoute::ByteTables}) {
    for (const ImageRegion& region : regions) {
      OwnedImage copy(DuplicateImage(region.image));
      const ImageRegion r{copy.get(), region.x, region.y, region.width, region.height};
      std::vector<std::int32_t> expected = PixelsOf(copy.get());
      std::int16_t w = 0, h = 0;
      GetImageSize(copy.get(), w, h);
      for (int y = std::max<int>(r.y, 0); y < std::min<int>(r.y + r.height, h); ++y)
        for (int x = std::max<int>(r.x, 0); x < std::min<int>(r.x + r.width, w); ++x) {
          std::int32_t& c = expected[PixelIndex(w, x, y)];
          auto channel = [&](int k) { return static_cast<std::size_t>(Channel(c, k)); };
          c = MakeColour(tables[2][channel(0)], tables[1][channel(1)], tables[0][channel(2)]);
        }
      ASSERT_EQ(ApplyChannelTables(r, tables[0], tables[1], tables[2], route), 1);
      ASSERT_EQ(PixelsOf(copy.get()), expected)
          << "route " << static_cast<int>(route) << " region " << r.x << "," << r.y << " " << r.width;
    }
  }
}

// Every threaded operation gives the same bits for any thread count.
TEST(FastPaths, ResultsDoNotDependOnTheThreadCount) {
  GuardRecorder rec;
  std::mt19937 random(11);
  OwnedImage original(MakeRandomImage(613, 257, random));
  const ImageRegion past{0, -7, 5, 630, 260};
  // Each runs on the region past's place in a copy of the original.
  struct Op {
    const char* name;
    std::function<void(const ImageRegion&)> run;
  } ops[] = {
      {"invert", [](const ImageRegion& r) { InvertRegion(r); }},
      {"gray", [](const ImageRegion& r) { GrayRegion(r); }},
      {"dither", [](const ImageRegion& r) { DitherRegion(r, *BuiltInDitherPattern(5)); }},
      {"natural", [](const ImageRegion& r) { ApplyFixedFilter(r, kNaturalFilter); }},
      {"channel tables", [](const ImageRegion& r) { RgbMultiply2(r, 20, 75, 90); }},
      {"mirror y", [](const ImageRegion& r) { MirrorYImage(r.image); }},
      {"mirror x", [](const ImageRegion& r) { MirrorXImage(r.image); }},
      {"mirror y region", [](const ImageRegion& r) { MirrorYRegion(r); }},
      {"ysh", [](const ImageRegion& r) { YshTone(r, 90, 140, 25); }},
  };
  for (const Op& op : ops) {
    std::vector<std::vector<std::int32_t>> results;
    for (int threads : {1, 2, 0}) {
      ThreadCount count(threads);
      OwnedImage image(DuplicateImage(original.get()));
      ImageRegion r = past;
      r.image = image.get();
      op.run(r);
      results.push_back(PixelsOf(image.get()));
    }
    EXPECT_NE(results[0], PixelsOf(original.get())) << op.name;
    EXPECT_EQ(results[1], results[0]) << op.name;
    EXPECT_EQ(results[2], results[0]) << op.name;
  }
}

}  // namespace
}  // namespace kavora
