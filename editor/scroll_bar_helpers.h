// The scroll bar helpers shared by the display window and the panels.
#pragma once

#include <cstdint>

#include "platform/kernel/types.h"

namespace kavora {

// A visible "scrollbar" child (style 0 horizontal, SBS_VERT vertical) with
// range min..max, or 0.
win::HWND CreateScrollBarControl(win::HWND parent, int x, int y, int width, int height, win::DWORD style, int id,
                                 int min, int max);
// Applies one WM_HSCROLL / WM_VSCROLL code to the bar; its new position.
std::int16_t StepScrollBar(win::HWND bar, int code, int thumb);

}  // namespace kavora
