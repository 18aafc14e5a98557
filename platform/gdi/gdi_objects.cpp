/*
 * Creates, selects, queries and deletes the objects held in the current GdiTable. Creation checks
 * the description, stores a cleaned copy and returns its handle; the calls that take a handle look
 * it up again and branch on the variant type. Selecting stores the handle in the device context,
 * and DeleteObject searches the contexts for that handle before it frees anything. Bitmaps need
 * more care than the other kinds, because the context also draws straight into their surface.
 */
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/gdi_object_table.h"

namespace win {
namespace {

GdiTable& Table() { return CurrentGdiTable(); }

// Scans every context in the table. Regions are not compared, because selecting one copies it.
bool SelectedInAnyContext(HGDIOBJ object) {
  bool selected = false;
  Table().ForEachContext([&](const DeviceContext& dc) {
    selected = selected || dc.pen == object || dc.brush == object || dc.font == object || dc.bitmap == object;
  });
  return selected;
}

int CopyOut(const void* record, int recordSize, int size, void* buffer) {
  if (buffer == nullptr) return recordSize;
  // A negative size becomes 0, so nothing is copied and 0 is returned.
  const int n = std::clamp(size, 0, recordSize);
  std::memcpy(buffer, record, static_cast<std::size_t>(n));
  return n;
}

BITMAP DescribeBitmap(const Surface& surface) {
  BITMAP bm;
  bm.bmWidth = surface.width;
  bm.bmHeight = surface.height;
  bm.bmBitsPixel = 24;
  // Rounds a row of 24-bit pixels up to a multiple of 2 bytes: width 5 gives 120 bits, (120 + 15)
  // / 16 = 8 words, so 16 bytes.
  bm.bmWidthBytes = ((surface.width * 24 + 15) / 16) * 2;
  return bm;
}

HGDIOBJ SelectBitmap(HDC handle, DeviceContext& dc, HBITMAP bitmap, BitmapObject& object) {
  GdiTable& table = Table();
  // The default bitmap may sit in many contexts at once, so selectedIn is not tracked for it.
  const bool shared = bitmap == table.DefaultBitmap();
  if (!dc.memory || (!shared && object.selectedIn != 0 && object.selectedIn != handle)) return 0;
  const HBITMAP previous = dc.bitmap;
  // Release the old bitmap before claiming the new one. When the same bitmap is selected again
  // both are one object, and the reverse order would leave it marked free.
  if (BitmapObject* old = table.FindAs<BitmapObject>(previous); old && previous != table.DefaultBitmap()) {
    old->selectedIn = 0;
  }
  if (!shared) object.selectedIn = handle;
  dc.bitmap = bitmap;
  // Points into the object stored in the table, so the bitmap has to stay there while it is
  // selected.
  dc.target = &object.surface;
  // The visible area follows the new surface size, and UpdateClip must run after it changes.
  dc.visible = Region(SurfaceBounds(object.surface));
  dc.UpdateClip();
  return previous;
}

}  // namespace

HGDIOBJ GetStockObject(int index) { return Table().Stock(index); }

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN pen{static_cast<UINT>(style), {width, 0}, color};
  return CreatePenIndirect(&pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  // A negative style from CreatePen turns into a large UINT and is rejected here too.
  if (pen == nullptr || pen->lopnStyle > PS_INSIDEFRAME) return 0;
  LOGPEN copy = *pen;
  copy.lopnColor &= 0x00FFFFFF;
  return Table().Add(PenObject{copy});
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  return CreateBrushIndirect(&brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) return 0;
  LOGBRUSH copy = *brush;
  copy.lbColor &= 0x00FFFFFF;
  return Table().Add(BrushObject{copy});
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiTable& table = Table();
  GdiObject* found = table.Find(object);
  if (found == nullptr || std::holds_alternative<DeviceContext>(*found)) return FALSE;
  // Tested before selection, so a stock object gives TRUE even while a context uses it.
  if (table.IsStock(object)) return TRUE;
  if (SelectedInAnyContext(object)) return FALSE;
  table.Remove(object);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  GdiObject* found = Table().Find(object);
  if (found == nullptr) return 0;
  // One overload per variant alternative: a new object type does not compile until it gets a kind
  // here.
  struct Kind {
    DWORD operator()(const PenObject&) const { return OBJ_PEN; }
    DWORD operator()(const BrushObject&) const { return OBJ_BRUSH; }
    DWORD operator()(const FontObject&) const { return OBJ_FONT; }
    DWORD operator()(const BitmapObject&) const { return OBJ_BITMAP; }
    DWORD operator()(const RegionObject&) const { return OBJ_REGION; }
    DWORD operator()(const DeviceContext& dc) const { return dc.memory ? OBJ_MEMDC : OBJ_DC; }
  };
  return std::visit(Kind{}, *found);
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
  GdiTable& table = Table();
  if (auto* pen = table.FindAs<PenObject>(object)) return CopyOut(&pen->log, sizeof(LOGPEN), size, buffer);
  if (auto* brush = table.FindAs<BrushObject>(object)) return CopyOut(&brush->log, sizeof(LOGBRUSH), size, buffer);
  if (auto* font = table.FindAs<FontObject>(object)) return CopyOut(&font->log, sizeof(LOGFONT), size, buffer);
  if (auto* bitmap = table.FindAs<BitmapObject>(object)) {
    const BITMAP bm = DescribeBitmap(bitmap->surface);
    return CopyOut(&bm, sizeof(BITMAP), size, buffer);
  }
  return 0;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  GdiTable& table = Table();
  DeviceContext* dc = table.FindAs<DeviceContext>(handle);
  GdiObject* found = table.Find(object);
  if (dc == nullptr || found == nullptr) return 0;
  if (std::holds_alternative<PenObject>(*found)) return std::exchange(dc->pen, object);
  if (std::holds_alternative<BrushObject>(*found)) return std::exchange(dc->brush, object);
  if (std::holds_alternative<FontObject>(*found)) return std::exchange(dc->font, object);
  if (auto* bitmap = std::get_if<BitmapObject>(found)) return SelectBitmap(handle, *dc, object, *bitmap);
  // The result is the region kind from SelectClipRgn, not a handle to select back later.
  if (std::holds_alternative<RegionObject>(*found)) return static_cast<HGDIOBJ>(SelectClipRgn(handle, object));
  return 0;
}

}  // namespace win
