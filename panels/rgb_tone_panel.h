// The RGB tone panel: one bar per channel for the three RGB tone commands.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// Opens the panel for mode 1 (add), 2 (multiply 1) or 3 (multiply 2) at
// screen (x, y), owned by owner; 0 when it is open already, the mode is
// unknown or the window cannot be made.
int OpenRgbTonePanel(win::HWND owner, int x, int y, int mode);

}  // namespace kavora
