// The "button" control: a push button with a pressed look and a focus
// rectangle. A click is a press and release of the left button both inside
// it (leaving it before the release cancels the click; coming back before
// the release counts again), or Space released or Enter pressed while it
// has the focus; the click sends the parent WM_COMMAND with the button's
// id (notification BN_CLICKED). Clicking a button gives it the focus.
#pragma once

#include "platform/types.h"

namespace win {

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr WORD BN_CLICKED = 0;

LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win
