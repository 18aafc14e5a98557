// The main window: the caption-and-menu bar across the top of the screen.
// Menu commands arrive as WM_COMMAND and go to the command dispatch; its
// destruction ends the document and the program.
#pragma once

#include "app/editor.h"
#include "platform/kernel/translation.h"
#include "platform/kernel/types.h"

namespace kavora {

inline constexpr const char* kMainWindowClass = KAVORA_MAIN_WINDOW_CLASS;
inline constexpr const char* kMainWindowTitle = win::N_("Kavorama（Version 3.01）");

win::LRESULT MAINWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace kavora
