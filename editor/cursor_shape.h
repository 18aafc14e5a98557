// The pointer helpers of the editor: the cursor chosen by a code, and moving
// the pointer onto a client point.
#pragma once

#include "editor/editor_state.h"
#include "platform/types.h"

namespace kavora {

inline constexpr int kCursorNormal = 0;
inline constexpr int kCursorWait = 1;
inline constexpr int kCursorArrow = 2;
inline constexpr int kCursorCross = 3;
inline constexpr int kCursorSizeAll = 4;

// Loads the four system cursors once at start-up.
void LoadCursorSet(EditorState& state);
// 1: the pointer shows the cursor of the code (unknown codes: the arrow).
int SetCursorShape(int code);
// 1: the pointer moves to the window's client point (x, y).
int MoveCursorToClientPoint(win::HWND window, int x, int y);

}  // namespace kavora
