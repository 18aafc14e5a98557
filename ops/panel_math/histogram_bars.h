// The bar heights of a distribution graph: counts grouped into at most
// one column per pixel of the graph's width, scaled so that the tallest
// column (divided by the zoom) fills the graph's height.
#pragma once

#include <cstdint>

namespace kavora {

inline constexpr int kMaxHistogramColumns = 362;

struct HistogramBars {
  int columns = 0;                                  // columns to draw
  std::int32_t heights[kMaxHistogramColumns] = {};  // pixels, 0..height
};

// group = n / width rounded up; column c sums counts c*group .. c*group +
// group - 1; max = the largest column sum / zoom; a column is
// (sum * height) / max pixels high, at most height. When max comes out 0
// (zoom beyond every sum, or no counts at all) every column with a count
// is drawn at full height and the others not at all.
HistogramBars ComputeHistogramBars(const std::int32_t* counts, int n, int width, int height, int zoom);

}  // namespace kavora
