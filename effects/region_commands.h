// Commands 210-240: the selection made into a floating region to be placed
// by dragging it in the display window (moved, leaving light grey, or
// copied), lifted into the extraction window, or the extraction window's
// image taken back as a region to be placed.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// Grey left where a moved region was.
inline constexpr int kMovedAreaGrey = 192;

// Type 1 (210, move), 2 (220, copy), 3 (230, extract), 4 (240, re-insert).
// 0 (nothing changes) without a current image or an active selection,
// for type 4 without an extracted image, or when no block can be had.
int RegionCommand(win::HWND display, int type);

}  // namespace kavora
