/*
 * Builds each shape from solid fills and one-pixel lines drawn into the caller's device context.
 * Bevel places its four edges by an inset, so boxes are layered: the face fill comes first and the
 * edges paint over it. Code that selects a pen or brush puts the former object back before it
 * deletes its own.
 */
#include "platform/controls/control_paint.h"

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"

namespace win {
namespace {

// A line from (x0, y0) up to but not including (x1, y1) in a solid colour.
void SolidLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Top and left edges in one colour, bottom and right in another, inset by
// inset pixels from rect.
void Bevel(HDC dc, const RECT& r, int inset, COLORREF topLeft, COLORREF bottomRight) {
  // These are the outermost pixels inside the inset: a rect from 0 to 10 with inset 1 gives lines
  // on pixels 1 and 8.
  int left = r.left + inset, top = r.top + inset, right = r.right - 1 - inset, bottom = r.bottom - 1 - inset;
  if (right <= left || bottom <= top) return;
  SolidLine(dc, left, top, right, top, topLeft);
  SolidLine(dc, left, top, left, bottom, topLeft);
  // A line leaves out its end pixel, so right + 1 is needed to fill the bottom right corner.
  SolidLine(dc, left, bottom, right + 1, bottom, bottomRight);
  SolidLine(dc, right, top, right, bottom, bottomRight);
}

}  // namespace

void DrawButtonBox(HDC dc, const RECT& rect, bool pressed) {
  FillSolid(dc, rect, kFaceColor);
  FrameSolid(dc, rect, kFrameColor);
  if (pressed) {
    Bevel(dc, rect, 1, kShadowColor, kFaceColor);
  } else {
    Bevel(dc, rect, 1, kLightColor, kShadowColor);
    // The top left of this inner bevel is face-coloured, so only the bottom right shadow becomes
    // two pixels thick.
    Bevel(dc, rect, 2, kFaceColor, kShadowColor);
  }
}

void DrawRaisedBox(HDC dc, const RECT& rect) {
  FillSolid(dc, rect, kFaceColor);
  Bevel(dc, rect, 0, kLightColor, kFrameColor);
  Bevel(dc, rect, 1, kFaceColor, kShadowColor);
}

void DrawFocusRect(HDC dc, const RECT* rect) {
  HPEN pen = CreatePen(PS_DOT, 1, kFrameColor);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // The null brush keeps Rectangle from filling over what the control has already drawn.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  Rectangle(dc, rect->left, rect->top, rect->right, rect->bottom);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void DrawCross(HDC dc, const RECT& box) {
  SolidLine(dc, box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, kFrameColor);
  // Starts at right - 3, the last pixel inside the margin of 2, and ends before left + 1, so both
  // strokes cover the same square.
  SolidLine(dc, box.right - 3, box.top + 2, box.left + 1, box.bottom - 2, kFrameColor);
}

void DrawArrowGlyph(HDC dc, const RECT& rect, ArrowDirection direction, bool pressed) {
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  int depth = std::max(1, std::min(width, height) / 4);  // rows of the triangle
  int shift = pressed ? 1 : 0;
  int cx = rect.left + width / 2 + shift, cy = rect.top + height / 2 + shift;
  bool horizontal = direction == ArrowDirection::Left || direction == ArrowDirection::Right;
  bool backwards = direction == ArrowDirection::Left || direction == ArrowDirection::Up;
  // With depth 4, along runs from -2 to 1 for left and up, and from 2 to -1 for right and down, so
  // the tip lies furthest in the pointing direction.
  for (int row = 0; row < depth; ++row) {
    // Row 0 is the tip; each further row is two pixels longer.
    int along = (backwards ? -depth / 2 + row : depth / 2 - row);
    if (horizontal) {
      SolidLine(dc, cx + along, cy - row, cx + along, cy + row + 1, kFrameColor);
    } else {
      SolidLine(dc, cx - row, cy + along, cx + row + 1, cy + along, kFrameColor);
    }
  }
}

}  // namespace win
