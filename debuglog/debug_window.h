// The "KAVOR DEBUG" window: a list box of log lines beside the editor. While
// it is open it is the sink of the log writers (debug_log.h); closing it
// drops every later line.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

inline constexpr const char* kDebugWindowClass = "KavorDebugWin";
inline constexpr const char* kDebugWindowTitle = "KAVOR DEBUG";
inline constexpr int kDebugListBoxId = 1111;

// Opens the window at screen (x, y), 32 x 5 screen units of W/80 by H/25,
// and writes its first line; the window, or 0.
win::HWND OpenDebugWindow(win::HWND owner, int x, int y);

win::LRESULT DEBUGWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace kavora
