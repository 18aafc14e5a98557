// Timers per window and id, delivered as WM_TIMER (wParam = id) by the
// message loop once due. A timer that is due again before its WM_TIMER was
// taken is delivered once. Time follows GetTickCount.
#pragma once

#include "platform/kernel/types.h"

namespace win {

// Starts or restarts timer id of the window; returns id (never 0) or 0.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, void* unusedProc);
BOOL KillTimer(HWND hwnd, UINT id);

}  // namespace win
