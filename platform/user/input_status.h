// Focus, capture, activation, the pointer and the keys of a session.
#pragma once

#include <array>

#include "platform/kernel/types.h"

namespace win {

struct InputStatus {
  HWND focus = 0;                 // receives key messages
  HWND capture = 0;               // receives every mouse message
  HWND active = 0;                // the active top-level window (blue caption)
  POINT cursor;                   // pointer position, screen coordinates
  HCURSOR cursorShape = 0;        // current shape (SetCursor)
  std::array<bool, 3> buttons{};  // left, right, middle held
  std::array<bool, 256> keys{};   // virtual keys held
  bool menuKeyAlone = false;      // Alt went down with no other key since
  HWND lastClickWindow = 0;       // the last left press, for double clicks
  DWORD lastClickTime = 0;
  POINT lastClickPoint;
};

}  // namespace win
