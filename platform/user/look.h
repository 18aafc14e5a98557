// The colours of the window system's look (the light-grey 3.1/95 look).
#pragma once

#include "platform/kernel/types.h"

namespace win {

constexpr COLORREF kFaceColor = RGB(192, 192, 192);  // frames, menus, buttons, class brushes
constexpr COLORREF kFrameColor = RGB(0, 0, 0);       // borders and lines
constexpr COLORREF kShadowColor = RGB(128, 128, 128);
constexpr COLORREF kLightColor = RGB(255, 255, 255);
constexpr COLORREF kActiveCaptionColor = RGB(0, 0, 128);  // dark blue, white title
constexpr COLORREF kCaptionTextColor = RGB(255, 255, 255);
constexpr COLORREF kInactiveCaption95 = RGB(128, 128, 128);  // grey, light grey title
constexpr COLORREF kInactiveCaption31 = RGB(255, 255, 255);  // white, black title
constexpr COLORREF kMenuTextColor = RGB(0, 0, 0);
constexpr COLORREF kGrayTextColor = RGB(128, 128, 128);
constexpr COLORREF kHighlightColor = RGB(0, 0, 128);
constexpr COLORREF kHighlightTextColor = RGB(255, 255, 255);

// Fills a rectangle of a context with a solid colour.
void FillSolid(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel outline just inside rect.
void FrameSolid(HDC dc, const RECT& rect, COLORREF color);

}  // namespace win
