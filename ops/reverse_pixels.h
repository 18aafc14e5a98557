// Exchanging pixels left + i and right - i of a 24-bit row, sixteen pairs a
// step where the processor has SSSE3 byte shuffles.
#pragma once

#include <cstdint>

namespace kavora {

// Exchanges the three bytes of pixels left + i and right - i for i in
// [first, last), with left + last - 1 < right - (last - 1): no pair crosses
// the middle.
void SwapColumns(std::uint8_t* row, int left, int right, int first, int last);

}  // namespace kavora
