/*
 * Holds an area as a list of rectangles and rewrites that list with each operation. Intersect and
 * Subtract build a fresh list and swap it in, while Unite trims the newcomer against what is
 * already stored and appends only the rest. AppendDifference does the cutting for both Subtract
 * and Unite. Empty rectangles are turned away on entry, so an empty list is the one form of an
 * empty region.
 */
#include "platform/gdi/region.h"

#include <algorithm>

#include "platform/gdi/surface.h"

namespace win {
namespace {

// Appends the parts of a that lie outside b (at most four rectangles).
void AppendDifference(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  const RECT cut = RectIntersection(a, b);
  if (RectEmpty(cut)) {
    out.push_back(a);
    return;
  }
  // The strips above and below take the full width of a, the side strips only the height of the
  // cut, so the pieces cannot overlap. {0,0,10,10} less {2,3,5,6} gives {0,0,10,3}, {0,6,10,10},
  // {0,3,2,6} and {5,3,10,6}: 91 pixels, which is 100 - 9.
  if (a.top < cut.top) out.push_back({a.left, a.top, a.right, cut.top});
  if (cut.bottom < a.bottom) out.push_back({a.left, cut.bottom, a.right, a.bottom});
  if (a.left < cut.left) out.push_back({a.left, cut.top, cut.left, cut.bottom});
  if (cut.right < a.right) out.push_back({cut.right, cut.top, a.right, cut.bottom});
}

}  // namespace

Region::Region(const RECT& rect) {
  if (!RectEmpty(rect)) rects_.push_back(rect);
}

Region Region::FromRects(const std::vector<RECT>& rects) {
  Region region;
  for (const RECT& r : rects) region.Unite(r);
  return region;
}

bool Region::Contains(POINT p) const {
  return std::any_of(rects_.begin(), rects_.end(), [p](const RECT& r) { return RectContains(r, p); });
}

RECT Region::Bounds() const {
  if (rects_.empty()) return {};
  // Starting from a zero rectangle instead would stretch the bounds to the origin.
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right), std::max(b.bottom, r.bottom)};
  }
  return b;
}

long long Region::Area() const {
  long long area = 0;
  for (const RECT& r : rects_) area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
  return area;
}

void Region::Intersect(const RECT& rect) {
  std::vector<RECT> kept;
  for (const RECT& r : rects_) {
    const RECT cut = RectIntersection(r, rect);
    if (!RectEmpty(cut)) kept.push_back(cut);
  }
  rects_ = std::move(kept);
}

// Overlaps taken pairwise from two disjoint lists are disjoint themselves, so the results need no
// further cutting.
void Region::Intersect(const Region& other) {
  std::vector<RECT> kept;
  for (const RECT& a : rects_) {
    for (const RECT& b : other.rects_) {
      const RECT cut = RectIntersection(a, b);
      if (!RectEmpty(cut)) kept.push_back(cut);
    }
  }
  rects_ = std::move(kept);
}

void Region::Subtract(const RECT& rect) {
  if (RectEmpty(rect)) return;
  std::vector<RECT> kept;
  for (const RECT& r : rects_) AppendDifference(r, rect, kept);
  rects_ = std::move(kept);
}

void Region::Subtract(const Region& other) {
  for (const RECT& r : other.rects_) Subtract(r);
}

void Region::Unite(const RECT& rect) {
  if (RectEmpty(rect)) return;
  // Stored rectangles stay as they are. With {0,0,4,4} stored, adding {2,0,6,4} appends just
  // {4,0,6,4}, and a rectangle already covered appends nothing.
  Region added(rect);
  for (const RECT& r : rects_) added.Subtract(r);
  rects_.insert(rects_.end(), added.rects_.begin(), added.rects_.end());
}

void Region::Unite(const Region& other) {
  for (const RECT& r : other.rects_) Unite(r);
}

void Region::Offset(LONG dx, LONG dy) {
  for (RECT& r : rects_) r = RectOffset(r, dx, dy);
}

int RegionKind(const Region& region) {
  if (region.Empty()) return NULLREGION;
  return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace win
