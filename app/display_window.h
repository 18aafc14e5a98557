// The display window: the current image shown unscaled below the main bar,
// with scroll bars when it does not fit, a selection drawn with the mouse,
// its blinking outline, the pop-up menu for region move and copy, and the
// drag of a floating region. The window exists exactly as long as the
// document; its destruction releases every image of it.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

inline constexpr const char* kDisplayWindowClass = "KavDispWClass";

win::LRESULT DISPWNDPROC(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// The display window titled with title for the current image, or 0.
win::HWND CreateDisplayWindow(const char* title);
// Forgets the display window and frees every image of the document.
int ReleaseDocument();

}  // namespace kavora
