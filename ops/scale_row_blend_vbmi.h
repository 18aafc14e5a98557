// The blends along a source row of an enlargement with AVX-512 byte
// permutes, for processors that have them (VBMI): each run of sixteen
// channel values picked from a 128-byte window of the row in one permute
// per neighbour, then blended in double with the operations of
// BlendAlongRow, so the results are the same bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ops/cpu_features.h"
#include "ops/scale_samples.h"

#if KAVORA_X86_VECTORS
namespace kavora::scaling {

// out[3c + k] = BlendAlongRow for the columns of the steps of sixteen that
// WindowSteps gives for `end` and `readable`; returns the columns done (a
// multiple of 16). Only when HasAvx512Vbmi().
int BlendAlongRowVbmi(const std::uint8_t* row, const ColumnWeights& w, int end, std::ptrdiff_t readable, double* out);

}  // namespace kavora::scaling
#endif
