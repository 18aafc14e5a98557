// The floating region while it is dragged: its preview blended over the
// image at the selection's place, and its move to a new place.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// The floating region blended 50 % over the image at the selection's place.
int ShowFloatingPreview(win::HWND window);
// Moves the floating region's place to the client point.
int DragFloatingRegion(win::HWND window, win::POINT point);

}  // namespace kavora
