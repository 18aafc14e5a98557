// The gamma table record as the editor's C++ code names it: HUETAB fills
// it (see huetab.h), and the tone tables of the editor use the same layout.
#pragma once

#include <cstdint>

#include "huetab/huetab.h"

namespace kavora {

using GammaTableRecord = HuetabGammaTableRecord;

constexpr std::uint16_t kGammaTypeBrighten = HUETAB_BRIGHTEN;  // gamma100 above 100
constexpr std::uint16_t kGammaTypeDarken = HUETAB_DARKEN;      // gamma100 below 100

static_assert(sizeof(GammaTableRecord) == 769 * sizeof(std::uint16_t));

}  // namespace kavora
