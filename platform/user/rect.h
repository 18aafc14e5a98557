// Rectangle helpers: right and bottom are exclusive.
#pragma once

#include "platform/kernel/types.h"

namespace win {

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
// FALSE (and an empty result) when they do not overlap.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
// The bounding rectangle; an empty input is ignored.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);

inline LONG RectWidth(const RECT& r) { return r.right - r.left; }
inline LONG RectHeight(const RECT& r) { return r.bottom - r.top; }

}  // namespace win
