// The pointer helpers of the editor: the cursor chosen by a code, and moving
// the pointer onto a client point.
#pragma once

#include "editor/editor_state.h"
#include "platform/kernel/types.h"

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

// The wait cursor for the life of a scope: shown when made, the cursor of
// the code `after` when the scope ends, on every way out. Work that leaves
// the wait cursor on for its command's dispatch to put the arrow back sets
// it with SetCursorShape(kCursorWait) instead.
class WaitCursor {
 public:
  explicit WaitCursor(int after = kCursorNormal) : after_(after) { SetCursorShape(kCursorWait); }
  ~WaitCursor() { SetCursorShape(after_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  int after_;
};

}  // namespace kavora
