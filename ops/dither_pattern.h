// Ordered dither patterns: DitherPattern records (65 signed 16-bit words: the
// matrix size n, then an 8 x 8 threshold matrix of which the top-left n x n
// cells are used) and the six built-in patterns. The dither of a region is
// ops/dither_region.h.
#pragma once

#include <array>
#include <cstdint>


namespace kavora {

struct DitherPattern {
  std::int16_t size = 0;                      // 2, 4 or 8
  std::array<std::int16_t, 64> thresholds{};  // row by row, 8 words a row
};
static_assert(sizeof(DitherPattern) == 130, "DitherPattern is 65 words");

// The built-in pattern of dither mode 2..7; null for the other modes (1 and
// 8 change no pixel).
const DitherPattern* BuiltInDitherPattern(int mode);

}  // namespace kavora
