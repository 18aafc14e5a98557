// Drawing the document into the display window: the visible part of the
// current image (with a floating region over it), and any region of an
// image drawn unscaled at a client point.
#pragma once

#include "image/image_block.h"
#include "platform/gdi/region.h"
#include "platform/kernel/types.h"

namespace kavora {

// Draws the visible part of the current image (and a floating region).
int PaintImageView(win::HWND window);

// The region drawn unscaled with its top-left corner at client (x, y);
// the clipped form draws only inside clip (a region of client points).
int DrawImageRegion(win::HWND window, int x, int y, const ImageRegion& region);
int DrawImageRegionClipped(win::HWND window, win::HRGN clip, int x, int y, const ImageRegion& region);

}  // namespace kavora
