// Menu tracking: the loop that runs while a menu bar or a pop-up menu is
// open. It holds the mouse capture and reads mouse and key messages itself;
// every other message (paint, timers, posted messages) is dispatched as
// usual. A chosen item is posted to the owner as WM_COMMAND (system menu:
// WM_SYSCOMMAND).
//
//   mouse:    press on a bar item opens its drop-down (again: closes);
//             moving over the bar with a drop-down open switches to that
//             item; moving over items selects them, over a sub-menu item
//             opens it; releasing over a command item chooses it; a press
//             outside every menu closes all without a choice.
//   keyboard: Left/Right move along the bar (or close/open a sub-menu),
//             Up/Down move in the drop-down (Down on the bar opens it),
//             Enter chooses or opens, Esc closes one level, Alt/F10 closes all.
#pragma once

#include "platform/types.h"

namespace win {

// Tracks the menu bar of a top-level window: with a press point (screen)
// the bar item there is opened; without one the keyboard mode starts with
// the first item selected and no drop-down open.
void TrackMenuBar(HWND hwnd, const POINT* pressScreen);
// The system menu of a window's caption box (see MakeSystemMenu).
void TrackSystemMenu(HWND hwnd);
// The system menu for a window style: "元のサイズに戻す", "最小化" and
// "最大化" as its boxes allow (greyed where they would change nothing), a
// line, and "閉じる"; the items post WM_SYSCOMMAND SC_RESTORE,
// SC_MINIMIZE, SC_MAXIMIZE and SC_CLOSE.
HMENU MakeSystemMenu(DWORD style, bool maximized);

}  // namespace win
