/*
 * Keeps the drawing state behind each HDC and answers the calls that read or change it. A context
 * is built from the table's stock objects, given a surface, an origin and a visible region, and
 * added to the table; later calls find it again by handle and return a failure value when the
 * lookup finds none. Clip calls convert logical rectangles or regions to surface coordinates
 * before storing them. Code that changes visible, clip or target must call UpdateClip afterwards,
 * because hit tests, clip boxes and region kinds are read from effectiveClip alone.
 */
#include "platform/gdi/device_context.h"

#include <utility>

#include "platform/gdi/gdi_object_table.h"

namespace win {
namespace {

GdiTable& Table() { return CurrentGdiTable(); }

// The stock handles come from the same table the context is later added to. The target stays null,
// so the caller has to set the surface and visible region and then call UpdateClip.
DeviceContext NewContext(GdiTable& table) {
  DeviceContext dc;
  dc.pen = table.Stock(BLACK_PEN);
  dc.brush = table.Stock(WHITE_BRUSH);
  dc.font = table.Stock(SYSTEM_FONT);
  return dc;
}

// Logical rectangle to surface coordinates.
RECT ToSurface(const DeviceContext& dc, int left, int top, int right, int bottom) {
  return RectOffset({left, top, right, bottom}, dc.origin.x, dc.origin.y);
}

int ClipKind(const DeviceContext& dc) { return RegionKind(dc.effectiveClip); }

}  // namespace

// Starts again from visible rather than narrowing the previous result, so removing or replacing
// the selected clip can make the area larger again.
void DeviceContext::UpdateClip() {
  effectiveClip = visible;
  if (clip) effectiveClip.Intersect(*clip);
  // Without a target the intersection is with an empty rectangle, which leaves nothing to draw on.
  effectiveClip.Intersect(target ? SurfaceBounds(*target) : RECT{});
}

// The null test comes first because the bounds are taken from the dereferenced target.
bool DeviceContext::Touches(POINT p) const {
  return target != nullptr && RectContains(SurfaceBounds(*target), p) && effectiveClip.Contains(p);
}

HDC CreateSurfaceDC(Surface* target, POINT origin, const std::vector<RECT>& clip) {
  GdiTable& table = Table();
  DeviceContext dc = NewContext(table);
  dc.target = target;
  dc.origin = origin;
  dc.visible = Region::FromRects(clip);
  dc.UpdateClip();
  return table.Add(std::move(dc));
}

void DeleteSurfaceDC(HDC dc) { DeleteDC(dc); }

// Detached contexts have a null target, so a null surface would match them; it is turned away
// first.
void DetachSurfaceDCs(const Surface* surface) {
  if (surface == nullptr) return;
  Table().ForEachContext([surface](DeviceContext& dc) {
    if (dc.target != surface) return;
    // The context stays in the table and its handle stays valid. Only its drawing area goes, until
    // its owner deletes it.
    dc.target = nullptr;
    dc.visible = Region();
    dc.UpdateClip();
  });
}

HDC CreateCompatibleDC(HDC /*reference*/) {
  GdiTable& table = Table();
  DeviceContext dc = NewContext(table);
  dc.memory = true;
  dc.bitmap = table.DefaultBitmap();
  // The context draws straight into the pixels of its selected bitmap, so target and bitmap have
  // to change together.
  Surface* surface = SurfaceOf(dc.bitmap);
  dc.target = surface;
  dc.visible = Region(SurfaceBounds(*surface));
  dc.UpdateClip();
  return table.Add(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
  GdiTable& table = Table();
  DeviceContext* dc = table.FindAs<DeviceContext>(handle);
  if (dc == nullptr) return FALSE;
  // The mark is cleared only if it names this context. This must come before Remove, since the
  // bitmap handle is read through dc, which points at the entry being removed.
  if (BitmapObject* bitmap = table.FindAs<BitmapObject>(dc->bitmap); bitmap && bitmap->selectedIn == handle) {
    bitmap->selectedIn = 0;
  }
  table.Remove(handle);
  return TRUE;
}

DeviceContext* DeviceContextOf(HDC dc) { return Table().FindAs<DeviceContext>(dc); }

namespace {

// Sets one attribute and returns its old value, or `failure` for a bad context.
template <typename T, typename V>
T Exchange(HDC handle, T DeviceContext::*member, V value, T failure) {
  // T is deduced from both the member and the failure value, so the two must agree exactly; this
  // is why the text alignment calls pass 0u and not 0.
  DeviceContext* dc = DeviceContextOf(handle);
  return dc ? std::exchange(dc->*member, static_cast<T>(value)) : failure;
}

template <typename T>
T Read(HDC handle, T DeviceContext::*member, T failure) {
  const DeviceContext* dc = DeviceContextOf(handle);
  return dc ? dc->*member : failure;
}

}  // namespace

int SetROP2(HDC dc, int mode) {
  // Valid modes start above 0 here, so a returned 0 can only mean a refused mode or a bad context.
  if (mode < R2_BLACK || mode > R2_LAST) return 0;
  return Exchange(dc, &DeviceContext::mixMode, mode, 0);
}
int GetROP2(HDC dc) { return Read(dc, &DeviceContext::mixMode, 0); }

int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(dc, &DeviceContext::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DeviceContext::bkMode, 0); }

COLORREF SetBkColor(HDC dc, COLORREF color) {
  // The mask keeps the top byte clear, so a stored colour can never equal CLR_INVALID and the
  // failure result stays distinct, even from black (0).
  return Exchange(dc, &DeviceContext::bkColor, color & 0x00FFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DeviceContext::bkColor, CLR_INVALID); }

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return Exchange(dc, &DeviceContext::textColor, color & 0x00FFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DeviceContext::textColor, CLR_INVALID); }

UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DeviceContext::textAlign, align, 0u); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DeviceContext::textAlign, 0u); }

// Nothing is stored: MM_TEXT is the sole mode, so it is also the previous mode that a successful
// call returns.
int SetMapMode(HDC dc, int mode) { return DeviceContextOf(dc) && mode == MM_TEXT ? MM_TEXT : 0; }
int GetMapMode(HDC dc) { return DeviceContextOf(dc) ? MM_TEXT : 0; }

int GetDeviceCaps(HDC handle, int index) {
  const DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return 0;
  switch (index) {
    // The size is that of the surface drawn on, so a new memory context reports its 1x1 bitmap and
    // a detached context reports 0.
    case HORZRES: return dc->target ? dc->target->width : 0;
    case VERTRES: return dc->target ? dc->target->height : 0;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return kScreenDpi;
    default: return 0;
  }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
  const DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return 0;
  switch (kind) {
    case OBJ_PEN: return dc->pen;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_FONT: return dc->font;
    case OBJ_BITMAP: return dc->bitmap;
    default: return 0;
  }
}

int SelectClipRgn(HDC handle, HRGN region) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return ERROR;
  if (region == 0) {
    dc->clip.reset();
  } else {
    const Region* content = RegionOf(region);
    // An unknown region handle leaves the selected clip as it was.
    if (content == nullptr) return ERROR;
    Region copy = *content;
    // The copy is moved, not the caller's region, which can be reused or changed later without
    // affecting this context. With origin (100, 50), a region covering (0, 0)-(10, 10) is stored
    // as (100, 50)-(110, 60).
    copy.Offset(dc->origin.x, dc->origin.y);
    dc->clip = std::move(copy);
  }
  dc->UpdateClip();
  return ClipKind(*dc);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return ERROR;
  const RECT rect = ToSurface(*dc, left, top, right, bottom);
  if (dc->clip) {
    dc->clip->Intersect(rect);
  } else {
    // No selected clip means no limit, so intersecting with the rectangle gives the rectangle
    // itself. Parts outside the visible region are cut off by UpdateClip.
    dc->clip = Region(rect);
  }
  dc->UpdateClip();
  return ClipKind(*dc);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr) return ERROR;
  // Subtracting needs a region to start from, and the absence of a clip is not one, so the visible
  // region stands in for it.
  if (!dc->clip) dc->clip = dc->visible;
  dc->clip->Subtract(ToSurface(*dc, left, top, right, bottom));
  dc->UpdateClip();
  return ClipKind(*dc);
}

int GetClipBox(HDC handle, RECT* box) {
  const DeviceContext* dc = DeviceContextOf(handle);
  if (dc == nullptr || box == nullptr) return ERROR;
  // The box goes back to logical coordinates: a left edge at surface column 120 with origin 100 is
  // reported as 20. An empty clip gives all zeros instead of a shifted empty box.
  const RECT bounds = dc->effectiveClip.Bounds();
  *box = dc->effectiveClip.Empty() ? RECT{} : RectOffset(bounds, -dc->origin.x, -dc->origin.y);
  return ClipKind(*dc);
}

BOOL PtVisible(HDC handle, int x, int y) {
  const DeviceContext* dc = DeviceContextOf(handle);
  return dc && dc->Touches({x + dc->origin.x, y + dc->origin.y}) ? TRUE : FALSE;
}

}  // namespace win
