/*
 * Paints solid fills and outlines with a brush created for one call and deleted after it, so
 * callers own no GDI object.
 */
#include "platform/user/look.h"

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"

namespace win {

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace win
