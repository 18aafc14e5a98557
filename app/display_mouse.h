// The display window's mouse: drawing a selection, the pop-up menu over it,
// and dragging a floating region, by mouse mode.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// The display window's mouse messages, by mouse mode.
win::LRESULT HandleDisplayMouse(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace kavora
