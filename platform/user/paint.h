// Painting: update regions, WM_PAINT with BeginPaint/EndPaint, and drawing
// contexts for a window's client area or whole window.
#pragma once

#include "platform/kernel/types.h"

namespace win {

struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;  // TRUE when the background was not erased by WM_ERASEBKGND
  RECT rcPaint;         // the update rectangle in client coordinates
};

// Adds a client rectangle (nullptr: the whole client) to the update region;
// erase asks for WM_ERASEBKGND at the next BeginPaint.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT at once when the window has an update region.
BOOL UpdateWindow(HWND hwnd);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// A context for the client area (GetDC) or the whole window (GetWindowDC),
// clipped to the visible part; GetDC(0) draws on the screen itself.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

}  // namespace win
