/*
 * Measures and draws text in the font a device context starts with, using a short-lived memory
 * context for measuring so that callers need none of their own.
 */
#include "platform/user/system_text.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"

namespace win {

int SystemTextWidth(const std::string& text) {
  const HDC dc = CreateCompatibleDC(0);
  SIZE size;
  GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
  DeleteDC(dc);
  return size.cx;
}

int SystemTextHeight() {
  const HDC dc = CreateCompatibleDC(0);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  DeleteDC(dc);
  return tm.tmHeight;
}

void DrawSystemText(HDC dc, int x, int y, const std::string& text, COLORREF color) {
  // Both old values are put back below, so the caller's context keeps its background mode and text
  // colour.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, color);
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

// A height of 13 between 0 and 20 gives 0 + 7 / 2 = 3; text taller than the span starts above top.
int CentredTextTop(int top, int bottom) { return top + (bottom - top - SystemTextHeight()) / 2; }

}  // namespace win
