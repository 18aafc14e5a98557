// The YSH tone panel: bars for brightness, saturation and hue.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// Opens the panel at screen (x, y), owned by owner; 0 when it is open
// already or the window cannot be made.
int OpenYshTonePanel(win::HWND owner, int x, int y);

}  // namespace kavora
