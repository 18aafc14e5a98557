/*
 * Maps system cursor names to fixed handles and back, and keeps the current shape and pointer
 * position in the session's input state. Changes go to that state first and then to the backend.
 */
#include "platform/user/cursor.h"

#include <array>

#include "platform/user/session.h"

namespace win {
namespace {

// Cursor handles are small fixed numbers, one per system shape.
constexpr std::array<int, 5> kSystemCursors{IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZEALL};
// A handle is this base plus the index in kSystemCursors, so the five shapes take 0x7F01 to 0x7F05
// and reordering the array changes their handles.
constexpr HCURSOR kFirstCursorHandle = 0x7F01;

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, int systemCursor) {
  if (instance != 0) return 0;
  for (std::size_t i = 0; i < kSystemCursors.size(); ++i) {
    if (kSystemCursors[i] == systemCursor) return static_cast<HCURSOR>(kFirstCursorHandle + i);
  }
  return 0;
}

int SystemCursorOf(HCURSOR cursor) {
  if (cursor < kFirstCursorHandle || cursor >= kFirstCursorHandle + kSystemCursors.size()) return 0;
  return kSystemCursors[cursor - kFirstCursorHandle];
}

HCURSOR SetCursor(HCURSOR cursor) {
  Session& session = CurrentSession();
  const HCURSOR old = session.Input().cursorShape;
  session.Input().cursorShape = cursor;
  // The backend hears only of real changes; a handle outside the range reaches it as shape 0.
  if (old != cursor) session.GetBackend().ShowCursorShape(SystemCursorOf(cursor));
  return old;
}

HCURSOR GetCursor() { return CurrentSession().Input().cursorShape; }

BOOL SetCursorPos(int x, int y) {
  Session& session = CurrentSession();
  const int w = session.Options().screenWidth;
  const int h = session.Options().screenHeight;
  // Clamps to the last pixel: on a 640 wide screen, x = 700 becomes 639.
  x = x < 0 ? 0 : (x >= w ? w - 1 : x);
  y = y < 0 ? 0 : (y >= h ? h - 1 : y);
  session.Input().cursor = {x, y};
  session.GetBackend().MovePointer({x, y});
  session.InjectMouseMove(x, y);
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  *point = CurrentSession().Input().cursor;
  return TRUE;
}

}  // namespace win
