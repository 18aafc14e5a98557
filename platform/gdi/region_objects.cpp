/*
 * Gives the region operations a handle interface. Each call on an existing region resolves its
 * handles through Find and then works directly on the Region held in the current table; a handle
 * that resolves to nothing ends the call with that function's failure value. Calls that return a
 * kind take it from the region as it stands after the operation.
 */
#include <algorithm>

#include "platform/gdi/gdi_object_table.h"
#include "platform/gdi/region.h"

namespace win {
namespace {

Region* Find(HRGN region) {
  RegionObject* object = CurrentGdiTable().FindAs<RegionObject>(region);
  return object ? &object->region : nullptr;
}

}  // namespace

const Region* RegionOf(HRGN region) { return Find(region); }

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // Corners may come in any order. Two equal opposite edges still yield a valid object, holding an
  // empty region.
  return CurrentGdiTable().Add(RegionObject{Region(RectNormalized(left, top, right, bottom))});
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode) {
  Region* out = Find(destination);
  const Region* first = Find(a);
  // A copy has no use for b, so its handle is not looked up and cannot make the call fail.
  const Region* second = mode == RGN_COPY ? first : Find(b);
  if (out == nullptr || first == nullptr || second == nullptr) return ERROR;
  // The work happens on a copy because destination may be the same handle as a or b, and an
  // unknown mode must leave it untouched.
  Region result = *first;
  switch (mode) {
    case RGN_AND: result.Intersect(*second); break;
    case RGN_OR: result.Unite(*second); break;
    case RGN_DIFF: result.Subtract(*second); break;
    case RGN_XOR: {
      // The overlap is saved first, then taken out of the union: {0,0,4,1} and {2,0,6,1} share
      // {2,0,4,1}, which leaves {0,0,2,1} and {4,0,6,1}.
      Region overlap = *first;
      overlap.Intersect(*second);
      result.Unite(*second);
      result.Subtract(overlap);
      break;
    }
    case RGN_COPY: break;
    default: return ERROR;
  }
  *out = std::move(result);
  return RegionKind(*out);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  Region* r = Find(region);
  if (r == nullptr) return FALSE;
  *r = Region(RectNormalized(left, top, right, bottom));
  return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  Region* r = Find(region);
  if (r == nullptr) return ERROR;
  r->Offset(dx, dy);
  return RegionKind(*r);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  const Region* r = Find(region);
  return r && r->Contains({x, y}) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
  const Region* r = Find(region);
  if (r == nullptr || box == nullptr) return ERROR;
  *box = r->Bounds();
  return RegionKind(*r);
}

}  // namespace win
