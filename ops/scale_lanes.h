// The scale's paired columns in WebAssembly's vectors, where the build has
// them, two a step in double with the operations of the plain loops in their
// order for every value: the blends along a source row that enlargements
// keep, and both passes of ScaleValue for reductions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ops/cpu_features.h"
#include "ops/double_lanes.h"
#include "ops/scale_samples.h"

#if KAVORA_WASM_VECTORS
namespace kavora::scaling {

// BlendDown's truncation toward zero for the four blends down a column in
// a and b, as 32-bit lanes: the blends are never negative (weights from 0
// to 1 of values from 0 to 255), so truncation is the floor.
inline v128_t TruncatedBlends(v128_t a, v128_t b) { return FloorsAsInt32(a, b); }

// The values of the paired columns from `from` of one destination row
// (3 values a column at out), upper and lower its two source rows, as far
// as the reads of eight bytes at a column's first offset stay within the
// readable bytes after both rows' starts; returns the column where it
// stopped.
int ScaleColumnsLanes(const std::uint8_t* upper, const std::uint8_t* lower, std::ptrdiff_t readable,
                      const ColumnWeights& w, const Sample& row, int from, std::uint8_t* out);

// BlendAlongRow for the paired columns from `from` of one source row (3
// values a column at out), as far as the reads of eight bytes at a column's
// first offset stay within the readable bytes after the row's start;
// returns the column where it stopped.
int BlendAlongRowLanes(const std::uint8_t* row, std::ptrdiff_t readable, const ColumnWeights& w, int from,
                       double* out);

}  // namespace kavora::scaling
#endif
