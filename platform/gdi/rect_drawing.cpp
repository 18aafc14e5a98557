// Rectangles and single pixels.
#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_object_table.h"
#include "platform/gdi/raster.h"

namespace win {
namespace {

// Gives null for a hollow brush or an unknown handle, which callers take as nothing to fill. The
// pointer refers to the object in the table and lasts only as long as that object.
const LOGBRUSH* BrushOf(HBRUSH brush) {
  const BrushObject* object = CurrentGdiTable().FindAs<BrushObject>(brush);
  return object && object->log.lbStyle == BS_SOLID ? &object->log : nullptr;
}

RECT ToSurface(const DeviceContext& dc, const RECT& r) { return RectOffset(r, dc.origin.x, dc.origin.y); }

bool PenIsNull(const DeviceContext& dc) {
  const PenObject* pen = CurrentGdiTable().FindAs<PenObject>(dc.pen);
  return pen == nullptr || pen->log.lopnStyle == PS_NULL;
}

// The outline of r (logical) with the pen, each pixel once.
void DrawOutline(HDC handle, const RECT& r) {
  // The right and bottom edges of r lie outside it, so the last pixels are one less.
  const LONG right = r.right - 1;
  const LONG bottom = r.bottom - 1;
  if (r.left == right || r.top == bottom) {
    // One pixel thin: a single line over every pixel of the rectangle.
    const POINT line[2] = {{r.left, r.top}, {r.left == right ? r.left : r.right, r.left == right ? r.bottom : r.top}};
    // Polyline leaves out its last point, so the line ends on the outer edge: for {2, 3, 7, 4} it
    // runs from (2,3) to (7,3) and covers x = 2 to 6.
    Polyline(handle, line, 2);
    return;
  }
  // Each side leaves out its end, which the next side draws as its start, and the last side stops
  // before the first corner. Drawing a corner twice would undo it in a mode such as R2_XORPEN.
  const POINT corners[5] = {{r.left, r.top}, {right, r.top}, {right, bottom}, {r.left, bottom}, {r.left, r.top}};
  Polyline(handle, corners, 5);
}

}  // namespace

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return FALSE;
  const RECT r = RectNormalized(left, top, right, bottom);
  if (RectEmpty(r)) return TRUE;
  const bool nullPen = PenIsNull(*dc);
  // Without a pen the filled area is one pixel smaller on the right and bottom.
  const RECT inside = nullPen ? RECT{r.left, r.top, r.right - 1, r.bottom - 1}
                              : RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  // The fill stays clear of the outline, so no pixel is mixed twice. For 0 to 10 with a pen, the
  // fill covers 1 to 8 and the outline 0 and 9; with a null pen the fill covers 0 to 8.
  if (const LOGBRUSH* brush = BrushOf(dc->brush)) {
    MixRect(*dc, ToSurface(*dc, inside), MixMasksFor(dc->mixMode, PixelFromColorRef(brush->lbColor)));
  }
  if (!nullPen) DrawOutline(handle, r);
  return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr || rect == nullptr) return 0;
  // Copies the colour whatever the context's mix mode. A brush with nothing to fill still returns
  // 1.
  if (const LOGBRUSH* log = BrushOf(brush)) MixRect(*dc, ToSurface(*dc, *rect), CopyMasks(log->lbColor));
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr || rect == nullptr) return 0;
  const LOGBRUSH* log = BrushOf(brush);
  const RECT r = ToSurface(*dc, *rect);
  if (log == nullptr || RectEmpty(r)) return 1;
  const MixMasks masks = CopyMasks(log->lbColor);
  MixRect(*dc, {r.left, r.top, r.right, r.top + 1}, masks);
  // With a height of 1 the bottom row is the top row, already drawn.
  if (r.bottom - r.top > 1) MixRect(*dc, {r.left, r.bottom - 1, r.right, r.bottom}, masks);
  // The sides start below the top row and stop above the bottom one, as those rows include the
  // corners.
  MixRect(*dc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, masks);
  if (r.right - r.left > 1) MixRect(*dc, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, masks);
  return 1;
}

void InvertRect(HDC handle, const RECT* rect) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr || rect == nullptr) return;
  // R2_NOT gives the same result for either pen bit, so the pen value 0 is arbitrary. Both masks
  // come out as all ones, and inverting twice restores the pixels.
  MixRect(*dc, ToSurface(*dc, *rect), MixMasksFor(R2_NOT, 0));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return CLR_INVALID;
  const POINT p{x + dc->origin.x, y + dc->origin.y};
  // Points outside the clip are refused, even where the surface has a pixel.
  if (!dc->Touches(p)) return CLR_INVALID;
  // Written directly, so the mix mode has no effect.
  dc->target->At(p.x, p.y) = PixelFromColorRef(color);
  return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  const DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return CLR_INVALID;
  const POINT p{x + dc->origin.x, y + dc->origin.y};
  // Reading obeys the clip as well: a clipped pixel gives CLR_INVALID, not its colour.
  if (!dc->Touches(p)) return CLR_INVALID;
  return ColorRefFromPixel(dc->target->At(p.x, p.y));
}

}  // namespace win
