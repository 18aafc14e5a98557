// The selection's outlines in the display window: the rubber band while a
// selection is drawn, and the blinking outline of the active selection.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// The display window's timer of the blinking outline.
inline constexpr unsigned kBlinkTimerId = 7777;
inline constexpr unsigned kBlinkPeriodMs = 300;

// The rubber band: the outline of rectangle inverted (drawn twice, gone).
int DrawInvertedFrame(win::HWND window, const win::RECT& rectangle);
// One step of the blinking outline; re-arms timer 7777.
int BlinkOutline(win::HWND window);

}  // namespace kavora
