/*
 * Checks how ComputeHistogramBars turns counts into column heights. Counts are summed in groups
 * when there are more of them than columns, the largest sum takes the full graph height, and zoom
 * multiplies the heights before they are cut at that height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ops/panel_math/histogram_bars.h"

namespace {

using kavora::ComputeHistogramBars;
using kavora::HistogramBars;

std::vector<int> Heights(const HistogramBars& bars) {
  return std::vector<int>(bars.heights, bars.heights + bars.columns);
}

struct BarCase {
  const char* name;
  std::vector<std::int32_t> counts;
  int width;
  int height;
  int zoom;
  std::vector<int> heights;
};

TEST(HistogramBars, ScalesTheTallestColumnToTheHeight) {
  // Five counts in 3 columns go two at a time, the last column holding only one: sums 2, 2, 4 give
  // 2 * 10 / 4 = 5, 5 and 10. Zoom 5 lifts a sum of 1 beside 2 to 180, cut to 72.
  const BarCase cases[] = {
      {"one per column", {0, 10, 5, 20}, 4, 72, 1, {0, 36, 18, 72}},
      {"zoom doubles the small ones and cuts the tall", {0, 10, 5, 20}, 4, 72, 2, {0, 72, 36, 72}},
      {"truncating division", {3, 1, 2}, 3, 72, 1, {72, 24, 48}},
      {"grouped by two", {1, 1, 2, 0, 4}, 3, 10, 1, {5, 5, 10}},
      {"zoom beyond every sum", {0, 1, 2}, 3, 72, 5, {0, 72, 72}},
      {"no counts", {0, 0, 0}, 3, 72, 1, {0, 0, 0}},
      {"zoom below 1 counts as 1", {2, 4}, 2, 8, 0, {4, 8}},
  };
  for (const BarCase& c : cases) {
    const HistogramBars bars =
        ComputeHistogramBars(c.counts.data(), static_cast<int>(c.counts.size()), c.width, c.height, c.zoom);
    EXPECT_EQ(Heights(bars), c.heights) << c.name;
  }
}

TEST(HistogramBars, TheFixedGraphsHaveOneColumnPerCount) {
  std::vector<std::int32_t> hue(360, 1);
  hue[100] = 1000;
  const HistogramBars bars = ComputeHistogramBars(hue.data(), 360, 360, 72, 1);
  EXPECT_EQ(bars.columns, 360);
  EXPECT_EQ(bars.heights[100], 72);
  EXPECT_EQ(bars.heights[0], 0);  // 72 / 1000 truncates to 0
}

TEST(HistogramBars, LargeCountsDoNotOverflow) {
  // The product 20971520 * 72 is 1509949440, so doubling these counts would pass the signed 32-bit
  // range.
  const std::vector<std::int32_t> counts = {8192 * 2560, 8192 * 1280};
  const HistogramBars bars = ComputeHistogramBars(counts.data(), 2, 2, 72, 1);
  EXPECT_EQ(Heights(bars), (std::vector<int>{72, 36}));
}

}  // namespace
