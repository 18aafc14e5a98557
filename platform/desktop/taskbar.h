// The taskbar of the 95 desktop style: a topmost strip of class
// "Shell_TrayWnd" along the bottom of the screen with one button per
// visible, unowned, captioned top-level window; the button of the active
// window (or of the window owning it) is shown pressed, a click on a button
// activates its window.
#pragma once

#include <vector>

#include "platform/kernel/types.h"

namespace win {

class Session;

inline constexpr const char* kTaskbarClass = "Shell_TrayWnd";
constexpr int kTaskbarHeight = 28;

HWND CreateTaskbar(Session& session);

struct TaskbarButton {
  HWND window = 0;
  RECT rect;  // client coordinates of the taskbar
};
// The buttons for the windows listed now.
std::vector<TaskbarButton> LayoutTaskbar(Session& session, int taskbarWidth);

}  // namespace win
