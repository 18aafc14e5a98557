// Text in the system font, as the non-client area, menus and the taskbar
// draw it.
#pragma once

#include <string>

#include "platform/kernel/types.h"

namespace win {

// Width in pixels of the text in the system font.
int SystemTextWidth(const std::string& text);
// Height of a line of the system font.
int SystemTextHeight();
// Draws text in the system font with a transparent background.
void DrawSystemText(HDC dc, int x, int y, const std::string& text, COLORREF color);
// The y that centres one line of system text in the band top..bottom.
int CentredTextTop(int top, int bottom);

}  // namespace win
