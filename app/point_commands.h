// The parameterless image commands: invert, mirror x, mirror y and gray,
// on the selection when one is active, else on the whole image.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// Commands 110, 120, 130, 140; 0 without a display window or current image.
int InvertCommand(win::HWND display);
int MirrorXCommand(win::HWND display);
int MirrorYCommand(win::HWND display);
int GrayCommand(win::HWND display);

}  // namespace kavora
