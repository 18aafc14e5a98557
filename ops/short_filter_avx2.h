// The 16-bit filter span with AVX2 instructions, for processors that have
// them: the taps of 32 bytes are summed in registers, then divided by a
// multiply-high and shift.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ops/cpu_features.h"
#include "ops/short_filter_span.h"

#if KAVORA_X86_VECTORS
namespace kavora {

// Filters the first bytes of the span in steps of 32 and returns how many
// it did (the caller finishes the rest). Only when HasAvx2().
int FilterShortSpanAvx2(const ShortFilterSpan& span, const std::uint8_t* const* rows, std::ptrdiff_t first,
                        std::uint8_t* target, int n);

}  // namespace kavora
#endif
