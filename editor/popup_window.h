// The panels' window class: one procedure that hands each message to the
// procedure of the panel kind whose slot holds the window. A panel's opener
// stores its window in the slot and its procedure beside it.
#pragma once

#include "editor/editor_state.h"
#include "platform/kernel/types.h"

namespace kavora {

inline constexpr const char* kPopupWindowClass = "KavPopupWClass";
// Extra bytes of every panel window.
inline constexpr int kPopupWindowExtra = 16;

win::LRESULT POPUPWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace kavora
