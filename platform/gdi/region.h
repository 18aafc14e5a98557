// Regions as sets of disjoint rectangles: the clip of a device context, the
// visible part of a window, and the HRGN objects of the drawing API.
#pragma once

#include <vector>

#include "platform/kernel/types.h"

namespace win {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  // Any rectangles, overlapping or not; the region is their union.
  static Region FromRects(const std::vector<RECT>& rects);

  const std::vector<RECT>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  bool Contains(POINT p) const;
  RECT Bounds() const;  // {0,0,0,0} when empty
  // Number of pixels covered.
  long long Area() const;

  void Intersect(const RECT& rect);
  void Intersect(const Region& other);
  void Subtract(const RECT& rect);
  void Subtract(const Region& other);
  void Unite(const RECT& rect);
  void Unite(const Region& other);
  void Offset(LONG dx, LONG dy);

 private:
  std::vector<RECT> rects_;  // disjoint, none empty
};

using HRGN = HGDIOBJ;

// Region kinds returned by the clip and region calls.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

int RegionKind(const Region& region);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// destination = a op b (b is ignored for RGN_COPY); returns the kind.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, RECT* box);
// The region's content (nullptr for a handle that is not a region).
const Region* RegionOf(HRGN region);

}  // namespace win
