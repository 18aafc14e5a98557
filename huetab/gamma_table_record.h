// The gamma table record: 769 16-bit words, a type word followed by three
// 256-entry tables indexed by the old red, green and blue values. Entry i of
// a table is the new channel value (0..255) for the old value i. HUETAB
// fills it; the tone tables of the editor use the same layout.
#pragma once

#include <cstdint>

namespace kavora {

constexpr std::uint16_t kGammaTypeBrighten = 2;  // gamma100 above 100
constexpr std::uint16_t kGammaTypeDarken = 3;    // gamma100 below 100

struct GammaTableRecord {
  std::uint16_t type;  // 0 = no table
  std::uint16_t red[256];
  std::uint16_t green[256];
  std::uint16_t blue[256];
};

static_assert(sizeof(GammaTableRecord) == 769 * sizeof(std::uint16_t));

}  // namespace kavora
