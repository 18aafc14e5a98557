// The "static" control: one line of left-aligned text on the face colour
// (the panels' value boxes); WS_BORDER gives it a one-pixel frame, drawn by
// the window's non-client area. SetWindowText repaints it.
#pragma once

#include "platform/kernel/types.h"

namespace win {

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win
