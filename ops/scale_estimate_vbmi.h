// The float estimate of a reduction's rows with AVX-512 byte permutes, for
// processors that have them (VBMI): sixteen columns a step, each run of
// sixteen channel values picked from a 128-byte window of the source row in
// one permute per neighbour, instead of eight separate reads put together.
// The same operations in float as the eight-column estimate, so the same
// margin decides (see scale_reduction.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/image_block.h"
#include "ops/cpu_features.h"
#include "ops/scale_reduction.h"
#include "ops/scale_samples.h"

#if KAVORA_X86_VECTORS
namespace kavora::scaling {

// The steps of sixteen columns from column 0 that the weights' windows
// cover, within the first `end` columns and with every window inside the
// `readable` bytes after both rows' starts: each estimated and stored, the
// steps of eight columns with values left noted in scratch from index
// `pending` on, as the eight-column estimate notes them. Returns the
// columns done (a multiple of 16); pending counts the noted steps. Only
// when HasAvx512Vbmi().
int EstimateSixteenColumnSteps(const std::uint8_t* upper, const std::uint8_t* lower, const ColumnWeights& w,
                               const Sample& sample, int end, std::ptrdiff_t readable, RowReducer::Scratch& scratch,
                               std::uint8_t* out, int& pending);

}  // namespace kavora::scaling
#endif
