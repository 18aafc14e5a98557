// The destination rows of a reduction, where no two destination rows read
// the same source rows: both passes of the blend at once, row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "image/image_block.h"
#include "ops/scale_samples.h"

namespace kavora::scaling {

// How far the float estimate of a value can lie from the value computed in
// double. With rho = 2^-24 (float rounding) and W the exact sum of the double
// weights times the bytes (0 <= W <= 255.01, as the weights are at most 1
// and sum to 1 within 2^-52): rounding each weight to float and rounding
// each product and sum along a row takes the row blend at most 3.0001 rho *
// 255.01 from its exact value; the blend down the column adds as much again
// from its own roundings, so |estimate - W| <= 6.0003 rho * 255.1 < 9.13e-5.
// The double computation lies within 2e-13 of W, and adding or taking this
// margin in float rounds by at most 2^-17 < 7.7e-6 below 256. So a margin of
// 2^-13 = 1.22e-4 > 9.13e-5 + 7.7e-6 keeps the double value strictly inside
// (estimate - margin, estimate + margin).
inline constexpr float kEstimateMargin = 1.0f / 8192;


// Scales the rows of one band of destination rows, in any order, and
// keeps from row to row whether estimating pays (see scale_reduction.cpp).
class RowReducer {
 public:
  // estimate: whether to try the float estimate, worth it where exact
  // results are rarely integers (weights also made with floats).
  RowReducer(const PixelCursor& source, const ColumnWeights& weights, bool estimate);

  // One destination row (3 * columns bytes at out) for its source sample.
  void Row(const Sample& sample, std::uint8_t* out);

  // What the estimating rows note, and how many rows go straight to double.
  struct Scratch {
    std::vector<int> pendingColumns;      // steps with values left: their first column
    std::vector<unsigned> pendingValues;  // and the values left (bit i for value i)
    std::vector<int> groups;              // 8 * column + group, for groups of four values left
    std::vector<int> wholes;              // first columns of steps to compute whole
    int exactRows = 0;
    int nextExactRows = 1;
    bool lastRowCrowded = false;
  };

 private:
  const PixelCursor& source_;
  const ColumnWeights& weights_;
  bool estimate_;
  Scratch scratch_;
};

}  // namespace kavora::scaling
