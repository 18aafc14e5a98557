// The 16-bit filter span in WebAssembly's vectors, where the build has
// them: the taps of 16 bytes are summed in 16-bit lanes as the plain loop
// sums them (wrapping), then divided by a multiply-high and shift as the
// x86 kernel divides them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ops/cpu_features.h"
#include "ops/short_filter_span.h"

#if KAVORA_WASM_VECTORS
namespace kavora {

// Filters the first bytes of the span in steps of 16 and returns how many
// it did (the caller finishes the rest).
int FilterShortSpanLanes(const ShortFilterSpan& span, const std::uint8_t* const* rows, std::ptrdiff_t first,
                         std::uint8_t* target, int n);

}  // namespace kavora
#endif
