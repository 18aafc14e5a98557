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
//             outside every menu closes all without a choice. Either
//             button works in the menu bar; a pop-up menu tracked with
//             TPM_LEFTBUTTON ignores the right button over its items.
//   keyboard: Left/Right move along the bar (or close/open a sub-menu),
//             Up/Down move in the drop-down (Down on the bar opens it),
//             Enter chooses or opens, Esc closes one level, Alt/F10 closes all.
#pragma once

#include "platform/kernel/types.h"

namespace win {

// Tracks the menu bar of a top-level window: with a press point (screen)
// the bar item there is opened; without one the keyboard mode starts with
// the first item selected and no drop-down open.
void TrackMenuBar(HWND hwnd, const POINT* pressScreen);
// The system menu of a window's caption box: "閉じる" (close).
void TrackSystemMenu(HWND hwnd);

}  // namespace win
