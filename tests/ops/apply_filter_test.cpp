/*
 * Checks the 3x3 and 5x5 convolution filters: the fixed matrices, the size and sum that
 * ApplyFilter writes back, its refusals, and the pixels it produces. Small images are compared
 * with values worked out by hand. Random and large ones are compared with ReferenceFilter, a slow
 * form that reads from an unchanged copy of the pixels. As filtering happens in place, the
 * reference has to be computed before ApplyFilter runs on the same image.
 */
#include <gtest/gtest.h>

#include <random>

#include "ops/apply_filter.h"
#include "tests/common/guard_recorder.h"
#include "tests/common/test_images.h"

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

using testing::Grey;

// Takes the full 64-bit value, so that a result far outside the range is clamped by its real sign
// and size instead of by what is left after narrowing.
int ClampRef(long long v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v); }

// The filter exactly as described: per-pixel reads of a full copy, taps
// counted one by one.
std::vector<std::int32_t> ReferenceFilter(ImageBlock image, const ImageRegion& r, const FilterMatrix& f) {
  // Reads come from this copy and writes go to another. With one buffer, a pixel already filtered
  // would feed into its right and lower neighbours.
  std::vector<std::int32_t> before = PixelsOf(image);
  std::int16_t w = 0, h = 0;
  GetImageSize(image, w, h);
  std::vector<std::int32_t> after = before;
  auto at = [&](int x, int y) { return before[static_cast<std::size_t>(y * w + x)]; };
  bool outer = false, inner = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      // Distance from the centre in whole rings: 0 is the centre, 1 the eight cells around it, 2
      // the outer sixteen. A single non-zero weight in a ring is enough to widen the filter to
      // that ring.
      int ring = std::max(std::abs(dx), std::abs(dy));
      if (f.coefficients[CoefficientIndex(dx, dy)] == 0) continue;
      outer |= ring == 2;
      inner |= ring == 1;
    }
  int radius = outer ? 2 : inner ? 1 : 0;
  // The full number of taps is 1, 9 or 25 for radius 0, 1 or 2.
  int taps = (2 * radius + 1) * (2 * radius + 1);
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      std::int32_t sums[3] = {0, 0, 0};
      int count = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          std::int32_t k = f.coefficients[CoefficientIndex(dx, dy)];
          bool centre = dx == 0 && dy == 0;
          // A zero weight adds nothing to the sums, so it counts as present even when its pixel
          // lies outside the image. Only missing taps that carry a weight lower the count.
          if (!centre && k == 0) {
            ++count;
            continue;
          }
          int sx = x + dx, sy = y + dy;
          // The centre can't be skipped here, because the pixel itself is inside the image. The
          // count is therefore at least 1 and safe to divide by.
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          std::int32_t c = at(sx, sy);
          sums[0] += k * ColourRed(c);
          sums[1] += k * ColourGreen(c);
          sums[2] += k * ColourBlue(c);
          ++count;
        }
      int out[3];
      for (int i = 0; i < 3; ++i) {
        long long s = sums[i];
        // Sums with missing taps are scaled up as if all taps had been read: a sum of 500 from 4
        // of 9 taps becomes 500 * 9 / 4 = 1125. The raw sum fits 32 bits (at most 25 * 32768 * 255
        // = 208896000), but times 25 it may not, so the product is taken unsigned and wraps. The
        // division then truncates toward zero.
        if (count < taps)
          s = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) * static_cast<std::uint32_t>(taps)) / count;
        // The division is done in 64 bits, so a wrapped sum of -2^31 with divisor -1 does not
        // overflow.
        out[i] = ClampRef(s / f.divisor + f.offset);
      }
      after[static_cast<std::size_t>(y * w + x)] = MakeColour(out[0], out[1], out[2]);
    }
  return after;
}

// Where the sum equals the divisor, a flat area keeps its colour. The edge and emboss matrices sum
// to 0, so a flat area becomes just the offset: 0 for edge, 128 for emboss.
TEST(FixedFilters, CopiesHoldTheirMatricesWithSizeAndSumWritten) {
  struct Case {
    int number;
    int centre, up, upLeft, outerUp;
    int divisor, offset;
    int size, sum;
  } cases[] = {{kBlurFilter, 1, 1, 1, 0, 9, 0, 3, 9},          {kSharpFilter, 10, -1, 0, 0, 6, 0, 3, 6},
               {kSoftFilter, 25, 12, 6, 0, 97, 0, 3, 97},       {kEdgeEmphasisFilter, 7, 0, -1, 0, 3, 0, 3, 3},
               {kEdgeFilter, 8, -1, -1, 0, 1, 0, 3, 0},         {kEmbossFilter, 0, 0, -1, 0, 1, 128, 3, 0},
               {kNaturalFilter, 7, 3, 0, -1, 15, 0, 5, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::optional<FilterMatrix> f = FixedFilterRecord(c.number);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->coefficients[CoefficientIndex(0, 0)], c.centre);
    EXPECT_EQ(f->coefficients[CoefficientIndex(0, -1)], c.up);
    EXPECT_EQ(f->coefficients[CoefficientIndex(-1, -1)], c.upLeft);
    EXPECT_EQ(f->coefficients[CoefficientIndex(0, -2)], c.outerUp);
    EXPECT_EQ(f->divisor, c.divisor);
    EXPECT_EQ(f->offset, c.offset);
    EXPECT_EQ(f->size, c.size);
    EXPECT_EQ(f->sum, c.sum);
  }
  EXPECT_EQ(FixedFilterRecord(kEmbossFilter)->coefficients[CoefficientIndex(1, 1)], 1);
  // Valid numbers run from 1 to 7, so these two lie just outside each end.
  EXPECT_FALSE(FixedFilterRecord(0).has_value());
  EXPECT_FALSE(FixedFilterRecord(8).has_value());
}

// What a caller writes into its copy (ApplyFilter's words, or anything
// else) reaches no other caller.
TEST(FixedFilters, ACopyChangedByItsCallerLeavesTheRecordsAlone) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(2, 2, Grey(9)));
  std::optional<FilterMatrix> changed = FixedFilterRecord(kBlurFilter);
  changed->coefficients[CoefficientIndex(0, 0)] = 100;
  changed->divisor = 1;
  ASSERT_EQ(ApplyFilter({image.get(), 0, 0, 2, 2}, *changed), 1);
  // ApplyFilter replaces the stored 9 with the sum of the changed matrix, 100 + 8 * 1 = 108, in
  // the caller's copy.
  EXPECT_EQ(changed->sum, 108);
  const std::optional<FilterMatrix> fresh = FixedFilterRecord(kBlurFilter);
  EXPECT_EQ(fresh->coefficients[CoefficientIndex(0, 0)], 1);
  EXPECT_EQ(fresh->divisor, 9);
  EXPECT_EQ(fresh->sum, 9);
}

// The size is the smallest of 1, 3 and 5 that holds all non-zero weights. The sum is kept in 16
// bits, so 30000 + 30000 = 60000 comes out as -5536.
TEST(ApplyFilter, WritesSizeAndWrappingSum) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(2, 2, Grey(9)));
  struct Case {
    FilterMatrix f;
    int size, sum;
  } cases[] = {
      {*FixedFilterRecord(kBlurFilter), 3, 9},
      {*FixedFilterRecord(kNaturalFilter), 5, 15},
      {*FixedFilterRecord(kEdgeFilter), 3, 0},
      {MakeFilter3({0, 0, 0, 0, 4, 0, 0, 0, 0}, 1, 0), 1, 4},
      {MakeFilter3({30000, 0, 0, 0, 30000, 0, 0, 0, 0}, 1, 0), 3, 60000 - 65536},
  };
  // Taken by reference, because the size and sum to be checked are written into the matrix that is
  // passed.
  for (Case& c : cases) {
    EXPECT_EQ(ApplyFilter({image.get(), 0, 0, 2, 2}, c.f), 1);
    EXPECT_EQ(c.f.size, c.size);
    EXPECT_EQ(c.f.sum, c.sum);
  }
}

TEST(ApplyFilter, RefusesZeroDivisorAndEmptyMatrix) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(3, 3, Grey(50)));
  std::vector<std::int32_t> before = PixelsOf(image.get());
  FilterMatrix noDivisor = MakeFilter3({1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0);
  FilterMatrix empty = MakeFilter3({0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 5);
  // A marker that no run would write, since sizes are 1, 3 or 5. If it survives, the refusal came
  // before the matrix was touched.
  empty.size = 77;
  EXPECT_EQ(ApplyFilter({image.get(), 0, 0, 3, 3}, noDivisor), 0);
  EXPECT_EQ(ApplyFilter({image.get(), 0, 0, 3, 3}, empty), 0);
  EXPECT_EQ(empty.size, 77);
  EXPECT_EQ(PixelsOf(image.get()), before);
}

TEST(ApplyFilter, RefusesWhenTheDuplicateCannotBeMade) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(10, 10, Grey(50)));
  std::vector<std::int32_t> before = PixelsOf(image.get());
  // Leaves 100 bytes beyond what the image already uses, too few for a second 10x10 image. The
  // failure must come before any pixel is changed.
  rec.heap().SetBudget(rec.heap().BytesInUse() + 100);
  EXPECT_EQ(ApplyFixedFilter({image.get(), 0, 0, 10, 10}, kBlurFilter), 0);
  EXPECT_EQ(GuardRecorder::Boxes(), std::vector<std::string>{"画像処理メモリー: メモリーが確保できません"});
  EXPECT_EQ(PixelsOf(image.get()), before);
}

// Eight of the nine taps are missing, so red goes 200 * 9 / 1 = 1800 and then 1800 / 9 = 200.
// Without the scaling it would darken to 22.
TEST(ApplyFilter, BlurOfOnePixelKeepsIt) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(1, 1, MakeColour(200, 17, 3)));
  EXPECT_EQ(ApplyFixedFilter({image.get(), 0, 0, 1, 1}, kBlurFilter), 1);
  EXPECT_EQ(PixelAt(image.get(), 0, 0), MakeColour(200, 17, 3));
}

TEST(ApplyFilter, EdgeOnUniformImageLightsTheBorderCompensation) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(4, 3, Grey(100)));
  // A corner keeps the centre and three neighbours: 800 - 300 = 500, scaled by 9 / 4. A border
  // pixel keeps five neighbours: 800 - 500 = 300, scaled by 9 / 6.
  EXPECT_EQ(ApplyFixedFilter({image.get(), 0, 0, 4, 3}, kEdgeFilter), 1);
  // Interior pixels sum to 0; corners (1125) and borders (450) clamp to 255.
  std::vector<std::int32_t> expected = {Grey(255), Grey(255), Grey(255), Grey(255),  //
                                        Grey(255), Grey(0),   Grey(0),   Grey(255),  //
                                        Grey(255), Grey(255), Grey(255), Grey(255)};
  EXPECT_EQ(PixelsOf(image.get()), expected);
}

TEST(ApplyFilter, EmbossCornerCountsMissingWeightedTap) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(3, 3, Grey(100)));
  // Only the upper left (-1) and lower right (+1) taps carry weight, so the count drops by one for
  // each of those two that falls outside, whatever else is missing.
  EXPECT_EQ(ApplyFixedFilter({image.get(), 0, 0, 3, 3}, kEmbossFilter), 1);
  EXPECT_EQ(PixelAt(image.get(), 0, 0), Grey(240));  // count 8: 100 * 9 / 8 = 112, + 128
  EXPECT_EQ(PixelAt(image.get(), 1, 1), Grey(128));
  EXPECT_EQ(PixelAt(image.get(), 2, 2), Grey(16));   // -100 * 9 / 8 = -112 toward zero, + 128
  EXPECT_EQ(PixelAt(image.get(), 2, 0), Grey(128));  // both weighted taps missing: 0 * 9 / 7
}

TEST(ApplyFilter, CentreOnlyMatrixScalesInPlace) {
  GuardRecorder rec;
  OwnedImage image(MakeImage(2, 1, [](int x, int) { return x == 0 ? MakeColour(10, 100, 200) : Grey(128); }));
  FilterMatrix twice = MakeFilter3({0, 0, 0, 0, 2, 0, 0, 0, 0}, 1, 0);
  EXPECT_EQ(ApplyFilter({image.get(), 0, 0, 2, 1}, twice), 1);
  EXPECT_EQ(twice.size, 1);
  EXPECT_EQ(PixelsOf(image.get()), (std::vector<std::int32_t>{MakeColour(20, 200, 255), Grey(255)}));
  FilterMatrix negative = MakeFilter3({0, 0, 0, 0, -3, 0, 0, 0, 0}, 2, 300);
  // Starts from the first run's output, 20, 200, 255, and covers the left pixel only.
  EXPECT_EQ(ApplyFilter({image.get(), 0, 0, 1, 1}, negative), 1);
  // 20 * -3 / 2 + 300 = 270 -> 255; 200 -> 0; 255 -> -382 + 300 -> 0.
  EXPECT_EQ(PixelAt(image.get(), 0, 0), MakeColour(255, 0, 0));
}

// One weight in the outer ring is enough to make the whole filter 5x5, so a missing tap is scaled
// by 25 / 24 and not by 9 / 8.
TEST(ApplyFilter, SingleOuterCoefficientRunsFiveByFive) {
  GuardRecorder rec;
  OwnedImage image(MakeImage(5, 1, [](int x, int) { return Grey(40 * x); }));
  FilterMatrix f = MakeFilter5({}, 1, 0);
  f.coefficients[CoefficientIndex(2, 0)] = 1;
  EXPECT_EQ(ApplyFilter({image.get(), 0, 0, 5, 1}, f), 1);
  EXPECT_EQ(f.size, 5);
  // x = 0..2 read the pixel two to the right; x = 3, 4 miss it: 0 * 25 / 24.
  EXPECT_EQ(PixelsOf(image.get()), (std::vector<std::int32_t>{Grey(80), Grey(120), Grey(160), Grey(0), Grey(0)}));
}

TEST(ApplyFilter, LargeResultsClampFromTheFullValue) {
  GuardRecorder rec;
  OwnedImage image(MakeUniformImage(3, 3, Grey(255)));
  FilterMatrix f = MakeFilter3({32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767}, 1, 0);
  // The region is the middle pixel alone, so all nine taps are present and no scaling takes part.
  // Each channel sums to 9 * 32767 * 255 = 75200265, which would clamp wrongly if cut to 16 bits
  // first.
  EXPECT_EQ(ApplyFilter({image.get(), 1, 1, 1, 1}, f), 1);
  EXPECT_EQ(PixelAt(image.get(), 1, 1), Grey(255));
  f.divisor = -1;
  // The pixel is still 255 after the first run, so the sum is the same and only its sign changes.
  EXPECT_EQ(ApplyFilter({image.get(), 1, 1, 1, 1}, f), 1);
  EXPECT_EQ(PixelAt(image.get(), 1, 1), Grey(0));
}

TEST(ApplyFilter, MatchesReferenceOnRandomImagesAndRegions) {
  GuardRecorder rec;
  std::mt19937 random(1234);
  // Small coefficients take the tabulated path, large ones the division.
  std::uniform_int_distribution<int> small(-40, 40);
  std::uniform_int_distribution<int> large(-32768, 32767);
  std::uniform_int_distribution<int> pick(0, 3);
  for (int round = 0; round < 120; ++round) {
    // Widths of 1 to 9 and heights of 1 to 8 include images smaller than the matrix, where every
    // pixel has taps outside.
    int w = 1 + round % 9, h = 1 + (round / 3) % 8;
    OwnedImage image(MakeRandomImage(w, h, random));
    ImageRegion region = RandomRegion(image.get(), w, h, random);
    // The first seven rounds use the fixed filters 1 to 7, the later ones random matrices.
    FilterMatrix f = round < 7 ? *FixedFilterRecord(round + 1) : MakeFilter5({}, 1, 0);
    if (round >= 7) {
      auto& coefficient = round % 2 == 0 ? small : large;
      // About one weight in four is drawn and the rest stay zero, so that zero taps and both ring
      // sizes turn up.
      for (auto& c : f.coefficients) c = static_cast<std::int16_t>(pick(random) == 0 ? coefficient(random) : 0);
      // Setting the lowest bit makes the divisor odd and so never zero, which ApplyFilter would
      // refuse.
      f.divisor = static_cast<std::int16_t>(coefficient(random) | 1);
      f.offset = static_cast<std::int16_t>(small(random) * 3);
    }
    std::vector<std::int32_t> expected = ReferenceFilter(image.get(), region, f);
    int status = ApplyFilter(region, f);
    SCOPED_TRACE(::testing::Message() << "round " << round << " region " << region.x << "," << region.y << " "
                                      << region.width << "x" << region.height);
    bool empty = std::all_of(f.coefficients.begin(), f.coefficients.end(), [](auto c) { return c == 0; });
    EXPECT_EQ(status, empty ? 0 : 1);
    EXPECT_EQ(PixelsOf(image.get()), expected);
  }
  // Every image is released at the end of its round, so a block left here would be a duplicate
  // that ApplyFilter did not free.
  EXPECT_EQ(rec.heap().BlockCount(), 0u);
}

// Large regions take the tabulated interior path (when the sums' range is
// small) and are split over worker threads.
TEST(ApplyFilter, LargeImageThreadedBandsMatchReference) {
  GuardRecorder rec;
  std::mt19937 random(99);
  FilterMatrix skewed =
      MakeFilter5({3, 0, 0, 0, -2, 0, 5, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, -7, 0, 1, 0, 0, 0, 4}, -6, 90);
  // Channel sums run from -9000 * 255 = -2295000 to 9004 * 255 = 2296020.
  FilterMatrix wide = MakeFilter3({9000, 0, -9000, 0, 1, 0, 0, 0, 3}, 7, -3);  // too wide a range to tabulate
  // Channel sums run from -150 * 255 = -38250 to 250 * 255 = 63750, past both ends of a signed
  // 16-bit value.
  FilterMatrix broad = MakeFilter3({200, 0, -150, 0, 50, 0, 0, 0, 0}, 13, 5);  // tabulated, sums beyond 16 bits
  const FilterMatrix cases[] = {*FixedFilterRecord(kNaturalFilter),
                                *FixedFilterRecord(kSoftFilter),
                                *FixedFilterRecord(kEmbossFilter),
                                skewed,
                                wide,
                                broad};
  // Copied for each pass, because ApplyFilter writes the size and sum into its argument and the
  // table is const.
  for (FilterMatrix f : cases) {
    OwnedImage image(MakeRandomImage(640, 480, random));
    // Runs past the left and right edges but stays within the rows: 3 to 472 are filtered, and the
    // rows above and below must come out unchanged while still being read as neighbours.
    ImageRegion region{image.get(), -5, 3, 650, 470};
    std::vector<std::int32_t> expected = ReferenceFilter(image.get(), region, f);
    EXPECT_EQ(ApplyFilter(region, f), 1);
    EXPECT_EQ(PixelsOf(image.get()), expected) << "divisor " << f.divisor;
  }
}

}  // namespace
}  // namespace kavora
