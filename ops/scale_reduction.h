// The destination rows of a reduction, where no two destination rows read
// the same source rows: both passes of the blend at once, row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "image/image_block.h"
#include "ops/scale_samples.h"

namespace kavora::scaling {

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
