// The dispatch choke point: every SendMessage and DispatchMessage calls the
// window procedure through here, which feeds the session's recorder and, in
// moving-memory mode, moves every unlocked global block first.
#pragma once

#include "platform/kernel/types.h"

namespace win {

LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win
