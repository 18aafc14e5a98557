// Moving a window by its caption and sizing it by its frame: a loop that
// holds the mouse capture and follows the pointer until the left button is
// released (Esc puts the window back). WM_SIZE arrives at every step.
#pragma once

#include "platform/kernel/types.h"

namespace win {

// hit is HTCAPTION for a move or one of HTLEFT..HTBOTTOMRIGHT for a size.
void RunSizeMoveLoop(HWND hwnd, LRESULT hit, POINT startScreen);

// The rectangle after dragging by (dx, dy) from start with the given hit
// code, keeping at least the minimum size.
RECT DraggedRect(const RECT& start, LRESULT hit, int dx, int dy, int minWidth, int minHeight);

}  // namespace win
