/*
 * Pointer-based rectangle functions over the value helpers for emptiness, containment, offset and
 * intersection. Null pointers are accepted throughout and give FALSE, except that IsRectEmpty
 * counts null as empty.
 */
#include "platform/user/rect.h"

#include <algorithm>

#include "platform/gdi/surface.h"

namespace win {

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL IsRectEmpty(const RECT* rect) { return rect == nullptr || RectEmpty(*rect) ? TRUE : FALSE; }

BOOL PtInRect(const RECT* rect, POINT point) { return rect != nullptr && RectContains(*rect, point) ? TRUE : FALSE; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (a == nullptr || b == nullptr) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom ? TRUE : FALSE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  *rect = RectOffset(*rect, dx, dy);
  return TRUE;
}

// Negative amounts shrink the rectangle, and nothing stops the sides from crossing: 0 to 10
// inflated by -6 becomes 6 to 4.
BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  *rect = {rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  *out = RectIntersection(*a, *b);
  return RectEmpty(*out) ? FALSE : TRUE;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  // An empty rectangle adds nothing, wherever it lies: joining an empty one at (0, 0) with (10,
  // 10, 20, 20) gives the second unchanged, not one stretched to the origin.
  if (RectEmpty(*a)) {
    *out = RectEmpty(*b) ? RECT{} : *b;
  } else if (RectEmpty(*b)) {
    *out = *a;
  } else {
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  }
  return RectEmpty(*out) ? FALSE : TRUE;
}

}  // namespace win
