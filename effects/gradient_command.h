// Commands 310, 320 and 330: the selection replaced by colour ramp 1, 2 or 3.
#pragma once

#include "platform/types.h"

namespace kavora {

// Ramp g (1..3) over the active selection, with an undo snapshot. 0 (and
// nothing happens) without a current image or an active selection.
int GradientCommand(win::HWND display, int g);

}  // namespace kavora
