// The reductions' paired columns in WebAssembly's vectors, where the build
// has them: both passes of ScaleValue for two columns a step, in double, the
// operations of ScaleValue in its order for every value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ops/cpu_features.h"
#include "ops/scale_samples.h"

#if KAVORA_WASM_VECTORS
namespace kavora::scaling {

// The values of the paired columns from `from` of one destination row
// (3 values a column at out), upper and lower its two source rows, as far
// as the reads of eight bytes at a column's first offset stay within the
// readable bytes after both rows' starts; returns the column where it
// stopped.
int ScaleColumnsLanes(const std::uint8_t* upper, const std::uint8_t* lower, std::ptrdiff_t readable,
                      const ColumnWeights& w, const Sample& row, int from, std::uint8_t* out);

}  // namespace kavora::scaling
#endif
