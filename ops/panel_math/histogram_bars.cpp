/*
 * Sums neighbouring counts into columns and scales the sums to bar heights, using 64-bit totals.
 */
#include "ops/panel_math/histogram_bars.h"

#include <algorithm>

namespace kavora {

HistogramBars ComputeHistogramBars(const std::int32_t* counts, int n, int width, int height, int zoom) {
  HistogramBars bars;
  if (n <= 0 || width <= 0) return bars;
  // Rounding up keeps the columns within the width: 256 counts in 100 pixels give groups of 3 and
  // 86 columns, the last holding one count.
  const int group = (n + width - 1) / width;
  bars.columns = std::min((n + group - 1) / group, kMaxHistogramColumns);
  std::int64_t sums[kMaxHistogramColumns] = {};
  std::int64_t max = 0;
  for (int c = 0; c < bars.columns; ++c) {
    for (int i = c * group; i < std::min(n, c * group + group); ++i) sums[c] += counts[i];
    max = std::max(max, sums[c]);
  }
  max /= std::max(zoom, 1);
  for (int c = 0; c < bars.columns; ++c) {
    const std::int64_t h = max == 0 ? (sums[c] > 0 ? height : 0) : (sums[c] * height) / max;
    bars.heights[c] = static_cast<std::int32_t>(std::min<std::int64_t>(h, height));
  }
  return bars;
}

}  // namespace kavora
