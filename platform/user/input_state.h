// Keyboard focus, mouse capture and key states.
#pragma once

#include "platform/kernel/types.h"

namespace win {

// Sends WM_KILLFOCUS to the old and WM_SETFOCUS to the new window; returns
// the window that had the focus.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// While a window has the capture every mouse message goes to it, in its
// client coordinates, wherever the pointer is.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// High bit set (negative) while the key is down.
short GetKeyState(int virtualKey);

}  // namespace win
