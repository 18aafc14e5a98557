// The parameterless image commands: invert, mirror x, mirror y and gray,
// on the selection when one is active, else on the whole image.
#pragma once

#include "app/editor_state.h"
#include "image/image_block.h"
#include "platform/types.h"

namespace kavora {

// The region an in-place command works on: the selection when active,
// else the whole current image.
ImageRegion CommandRegion(const EditorState& state);

// Commands 110, 120, 130, 140; 0 without a display window or current image.
int InvertCommand(win::HWND display);
int MirrorXCommand(win::HWND display);
int MirrorYCommand(win::HWND display);
int GrayCommand(win::HWND display);

}  // namespace kavora
