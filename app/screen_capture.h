// Screen capture: command 15 makes the whole screen the image of a new
// document, and the capture service (WM_USER + 100 to the main window)
// lets another program have a rectangle of one of its windows written as a
// BMP file under a name it gave before.
#pragma once

#include <cstdint>

#include "app/editor.h"
#include "platform/kernel/types.h"

namespace kavora {

// The title and file name of a screen capture's document.
inline constexpr const char* kScreenCaptureName = "（画面）.bmp";

// The rectangle of a capture request, in the client coordinates of the
// requester's window, as the message carries it (app/editor.h).
using CaptureRectangle = KavoraCaptureRect;

// Command 15: 1, or 0 (the old document untouched) when the image cannot
// be made.
int ScreenCaptureCommand();
// Captures the rectangle of the window and writes it to the capture file
// name, if one was given; 1, or 0 when the image cannot be made (an
// inverted rectangle, or one beyond the image limits).
int CaptureServiceRequest(win::HWND window, const CaptureRectangle& rectangle);
// The message WM_USER + 100: wParam 0 with lParam a zero-terminated file
// name copies it as the capture file name; wParam a window with lParam a
// CaptureRectangle asks for a capture. Always 0: the requester learns
// nothing of the outcome.
win::LRESULT CaptureService(win::WPARAM wParam, win::LPARAM lParam);

}  // namespace kavora
