// How a control tells its parent what happened: only by messages, always
// through these two helpers.
#pragma once

#include "platform/kernel/types.h"

namespace win {

// WM_COMMAND with wParam = the control's id, lParam = MAKELPARAM(control,
// notification code).
LRESULT NotifyParentCommand(HWND control, WORD notification);

// WM_HSCROLL (horizontal bar) or WM_VSCROLL (vertical) with wParam = code,
// lParam = MAKELPARAM(thumb position, bar).
LRESULT NotifyParentScroll(HWND bar, bool vertical, WORD code, int thumbPosition);

}  // namespace win
