/*
 * Keeps the system cursors in the editor state and applies them or moves the pointer on request.
 * LoadCursorSet has to run first, and SetCursorShape needs a current editor, because it reads the
 * handles from there.
 */
#include "editor/cursor_shape.h"

#include "platform/user/cursor.h"
#include "platform/user/window.h"

namespace kavora {

void LoadCursorSet(EditorState& state) {
  state.cursors.wait = win::LoadCursor(0, win::IDC_WAIT);
  state.cursors.arrow = win::LoadCursor(0, win::IDC_ARROW);
  state.cursors.cross = win::LoadCursor(0, win::IDC_CROSS);
  state.cursors.sizeAll = win::LoadCursor(0, win::IDC_SIZEALL);
}

int SetCursorShape(int code) {
  const CursorSet& cursors = CurrentEditor().cursors;
  switch (code) {
    case kCursorWait: win::SetCursor(cursors.wait); break;
    case kCursorCross: win::SetCursor(cursors.cross); break;
    case kCursorSizeAll: win::SetCursor(cursors.sizeAll); break;
    default: win::SetCursor(cursors.arrow); break;
  }
  return 1;
}

int MoveCursorToClientPoint(win::HWND window, int x, int y) {
  // Converting the client origin gives the offset to add: an origin at (200, 150) and a point (10,
  // 5) lead to (210, 155).
  win::POINT point{0, 0};
  win::ClientToScreen(window, &point);
  win::SetCursorPos(point.x + x, point.y + y);
  return 1;
}

}  // namespace kavora
