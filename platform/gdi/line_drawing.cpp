// Lines with solid and styled pens. Styled pens draw their dashes with the
// pen colour and their gaps with the background colour (OPAQUE) or not at
// all (TRANSPARENT), both through the mix mode; the pattern runs on across
// connected lines until the next MoveTo.
#include <array>
#include <cstdlib>
#include <span>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_object_table.h"
#include "platform/gdi/raster.h"

namespace win {
namespace {

// Dash and gap lengths, alternating, starting with a dash.
std::span<const int> PenPattern(UINT style) {
  // Static, because the returned spans refer to these arrays. The periods are 24, 6, 24 and 24
  // steps.
  static constexpr std::array<int, 2> kDash{18, 6};
  static constexpr std::array<int, 2> kDot{3, 3};
  static constexpr std::array<int, 4> kDashDot{9, 6, 3, 6};
  static constexpr std::array<int, 6> kDashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
  }
}

// Finds the entry that holds the step; even entries are dashes. For PS_DASHDOT, step 40 is 16
// within the period of 24; less 9 and 6 that leaves 1, inside the third entry, so it is a dash.
// The pattern must not be empty, or the period would be 0.
bool IsDash(std::span<const int> pattern, int step) {
  int period = 0;
  for (int n : pattern) period += n;
  int at = step % period;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (at < pattern[i]) return i % 2 == 0;
    at -= pattern[i];
  }
  return true;
}

struct LinePen {
  bool visible = false;
  std::span<const int> pattern;  // empty: solid
  MixMasks dash{};
  MixMasks gap{};
  bool drawGaps = false;
};

LinePen PenOf(const DeviceContext& dc) {
  LinePen pen;
  const PenObject* object = CurrentGdiTable().FindAs<PenObject>(dc.pen);
  // An unknown pen handle draws nothing, just like PS_NULL.
  if (object == nullptr || object->log.lopnStyle == PS_NULL) return pen;
  pen.visible = true;
  pen.pattern = PenPattern(object->log.lopnStyle);
  pen.dash = MixMasksFor(dc.mixMode, PixelFromColorRef(object->log.lopnColor));
  pen.gap = MixMasksFor(dc.mixMode, PixelFromColorRef(dc.bkColor));
  pen.drawGaps = dc.bkMode == OPAQUE;
  return pen;
}

// Solid horizontal and vertical lines go through the span writer.
bool DrawStraightSolid(DeviceContext& dc, const LinePen& pen, POINT a, POINT b) {
  // A styled line has to go pixel by pixel, since one rectangle cannot carry the pattern.
  if (!pen.pattern.empty() || (a.x != b.x && a.y != b.y)) return false;
  RECT r;
  if (a.y == b.y) {
    // RECT leaves out its right edge while the line leaves out b, so a leftward line shifts by
    // one: from x = 5 to x = 2 the rectangle spans 3 to 6 and covers pixels 5, 4 and 3.
    r = a.x < b.x ? RECT{a.x, a.y, b.x, a.y + 1} : RECT{b.x + 1, a.y, a.x + 1, a.y + 1};
  } else {
    r = a.y < b.y ? RECT{a.x, a.y, a.x + 1, b.y} : RECT{a.x, b.y + 1, a.x + 1, a.y + 1};
  }
  MixRect(dc, r, pen.dash);
  return true;
}

// Bresenham from a to b (surface coordinates), leaving out b.
void DrawSegment(DeviceContext& dc, const LinePen& pen, POINT a, POINT b) {
  if (!pen.visible || (a.x == b.x && a.y == b.y) || DrawStraightSolid(dc, pen, a, b)) return;
  const LONG dx = std::abs(b.x - a.x);
  const LONG dy = std::abs(b.y - a.y);
  const LONG sx = a.x < b.x ? 1 : -1;
  const LONG sy = a.y < b.y ? 1 : -1;
  const LONG steps = std::max(dx, dy);
  LONG x = a.x;
  LONG y = a.y;
  // Starts at half the longer side so that the minor steps are spread evenly. From (0,0) to (4,2)
  // error starts at 2 and the pixels are (0,0), (1,0), (2,1) and (3,1).
  LONG error = (dx > dy ? dx : -dy) / 2;
  for (LONG i = 0; i < steps; ++i) {
    if (pen.pattern.empty() || IsDash(pen.pattern, dc.styleStep)) {
      MixPixel(dc, x, y, pen.dash);
    } else if (pen.drawGaps) {
      MixPixel(dc, x, y, pen.gap);
    }
    // Advances for clipped pixels and undrawn gaps as well, so clipping does not shift the
    // pattern.
    ++dc.styleStep;
    // Both tests need the value from before this step; a diagonal step changes error twice.
    const LONG e = error;
    if (e > -dx) {
      error -= dy;
      x += sx;
    }
    if (e < dy) {
      error += dx;
      y += sy;
    }
  }
}

POINT ToSurface(const DeviceContext& dc, LONG x, LONG y) { return {x + dc.origin.x, y + dc.origin.y}; }

}  // namespace

// Packs the low 16 bits of the old x and y. A result of 0 can mean an unknown context or an old
// position of (0,0).
DWORD MoveTo(HDC handle, int x, int y) {
  POINT previous;
  if (!MoveToEx(handle, x, y, &previous)) return 0;
  return MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y));
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return FALSE;
  if (previous) *previous = dc->position;
  dc->position = {x, y};
  dc->styleStep = 0;
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, POINT* position) {
  const DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr || position == nullptr) return FALSE;
  *position = dc->position;
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return FALSE;
  // The position is kept in logical coordinates; the origin is added only for drawing.
  DrawSegment(*dc, PenOf(*dc), ToSurface(*dc, dc->position.x, dc->position.y), ToSurface(*dc, x, y));
  dc->position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr || points == nullptr || count < 2) return FALSE;
  const LinePen pen = PenOf(*dc);
  // Reset once per call, so the pattern runs on around the corners. The last point stays undrawn
  // and the current position is left alone.
  dc->styleStep = 0;
  for (int i = 1; i < count; ++i) {
    DrawSegment(*dc, pen, ToSurface(*dc, points[i - 1].x, points[i - 1].y), ToSurface(*dc, points[i].x, points[i].y));
  }
  return TRUE;
}

}  // namespace win
