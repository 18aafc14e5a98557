// Mouse cursors: the four system shapes, the current shape and the pointer
// position on the virtual screen.
#pragma once

#include "platform/kernel/types.h"

namespace win {

// System cursor names for LoadCursor(0, name).
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_SIZEALL = 32646;

HCURSOR LoadCursor(HINSTANCE instance, int systemCursor);
// Returns the previous shape.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Moves the pointer (screen coordinates); the windows under it see a
// WM_MOUSEMOVE as for real input.
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);

// The system cursor a handle stands for (IDC_*), 0 for none.
int SystemCursorOf(HCURSOR cursor);

}  // namespace win
