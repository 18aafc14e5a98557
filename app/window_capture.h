// Screen pixels into an image: a rectangle of a window's client area, as
// the screen shows it at that moment (other windows over the area
// included), copied into an image region.
#pragma once

#include "image/image_block.h"
#include "platform/kernel/types.h"

namespace kavora {

// Copies the rectangle (x, y, region width, region height) of the window's
// client area (window 0: of the whole screen) into the region's image at
// (region x, region y). Every row of the image is rewritten: what lies
// outside the copied rectangle, or off the screen, comes out black. 1, or
// 0 without an image, for a handle that is no window, or when the pixels
// could not be read.
int CaptureWindowArea(win::HWND window, int x, int y, const ImageRegion& region);

}  // namespace kavora
