// Integer helpers shared by the pixel operations: clamping to a channel and
// signed 32-bit products that wrap as the original arithmetic did.
#pragma once

#include <cstdint>

namespace kavora {

inline std::uint8_t ClampChannel(std::int32_t v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

inline std::int32_t WrappingProduct(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace kavora
