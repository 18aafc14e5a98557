// The drawing pieces the controls share, in the window system's look:
// raised and pressed boxes, the dotted focus rectangle, arrow glyphs and
// check marks.
#pragma once

#include "platform/kernel/types.h"
#include "platform/user/look.h"
#include "platform/user/system_text.h"

namespace win {

// The background of fields and lists (the other colours are the look's).
constexpr COLORREF kWindowColor = RGB(255, 255, 255);

enum class ArrowDirection { Left, Right, Up, Down };

// A face-coloured box with a black frame, lit from the top left, or sunk
// when pressed.
void DrawButtonBox(HDC dc, const RECT& rect, bool pressed);
// A face-coloured box lit from the top left, without a frame (thumbs).
void DrawRaisedBox(HDC dc, const RECT& rect);
// A dotted rectangle just inside rect.
void DrawFocusRect(HDC dc, const RECT* rect);
// A black cross from corner to corner inside a check box's square.
void DrawCross(HDC dc, const RECT& box);
// A solid black triangle centred in rect, pointing that way; shifted by one
// pixel right and down when pressed.
void DrawArrowGlyph(HDC dc, const RECT& rect, ArrowDirection direction, bool pressed);

}  // namespace win
