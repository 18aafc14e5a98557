// The gamma correction panel: one bar for gamma 0.00 to 3.00 and "補 正"
// applying the library's gamma tables.
#pragma once

#include <cstdint>

#include "platform/kernel/types.h"

namespace kavora {

// Opens the panel at screen (x, y), owned by owner, at gamma 1.00; 0 when
// it is open already or the window cannot be made.
int OpenGammaPanel(win::HWND owner, int x, int y);

// The value box shows p / 100 as "%d.%02d"; 0 when there is no value box.
int ShowGammaValue(std::int16_t p);

}  // namespace kavora
