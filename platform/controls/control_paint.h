// The drawing pieces the controls share, in the light-grey look of the
// desktop: the face, highlight and shadow colours, raised and pressed
// boxes, the dotted focus rectangle, arrow glyphs and one line of text in
// the system font.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace win {

constexpr COLORREF kFaceColor = RGB(192, 192, 192);
constexpr COLORREF kShadowColor = RGB(128, 128, 128);
constexpr COLORREF kHighlightColor = RGB(255, 255, 255);
constexpr COLORREF kFrameColor = RGB(0, 0, 0);
constexpr COLORREF kWindowColor = RGB(255, 255, 255);
constexpr COLORREF kSelectionColor = RGB(0, 0, 128);
constexpr COLORREF kSelectedTextColor = RGB(255, 255, 255);
constexpr COLORREF kGrayTextColor = RGB(128, 128, 128);

enum class ArrowDirection { Left, Right, Up, Down };

void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel frame just inside rect.
void FrameSolidRect(HDC dc, const RECT& rect, COLORREF color);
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

// The system font's height and the width of a text in it.
int SystemFontHeight(HDC dc);
int TextWidth(HDC dc, std::string_view text);
// Selects the system font and draws the text with a transparent background.
void DrawTextLine(HDC dc, int x, int y, std::string_view text, COLORREF color);

}  // namespace win
