// Lines, rectangles and pixels, drawn with the context's pen and brush in
// its mix mode and clipped to its clip region. Lines leave out their last
// point; a rectangle covers left..right-1 and top..bottom-1.
#pragma once

#include "platform/kernel/types.h"

namespace win {

// Moves the current position; MoveTo returns the previous one as
// MAKELONG(x, y).
DWORD MoveTo(HDC dc, int x, int y);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
// Draws from the current position to (x, y), which becomes current.
BOOL LineTo(HDC dc, int x, int y);
// Connected lines through the points; the current position is not used.
BOOL Polyline(HDC dc, const POINT* points, int count);
// Outline with the pen, inside with the brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);

// Fills with the brush (copying, whatever the mix mode).
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel frame inside rect with the brush.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts every pixel of rect.
void InvertRect(HDC dc, const RECT* rect);

// Sets one pixel (copying); returns the colour set, or CLR_INVALID when the
// pixel is clipped away.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// The pixel's colour, or CLR_INVALID outside the clip region.
COLORREF GetPixel(HDC dc, int x, int y);

}  // namespace win
