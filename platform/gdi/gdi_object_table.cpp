/*
 * Hands out handles for drawing objects and keeps the objects in one map per table. A new table
 * first adds its stock objects and the 1x1 default bitmap, so these take the lowest handles. Fonts
 * are realised late: the engine starts at the first request, and the realised form then stays in
 * the font object. Drawing code reaches a table through one current-table pointer, which a scoped
 * table redirects for its lifetime.
 */
#include "platform/gdi/gdi_object_table.h"

#include <cstring>

#include "platform/gdi/font_engine.h"

namespace win {
namespace {

constexpr HGDIOBJ kFirstHandle = 0x0100;

// Returns a reference to the pointer itself so that ScopedGdiTable can redirect it. The process
// table is built on the first call.
GdiTable*& CurrentSlot() {
  static GdiTable process;
  static GdiTable* current = &process;
  return current;
}

LOGFONT SystemLogFont() {
  LOGFONT font;
  font.lfHeight = 16;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(font.lfFaceName, kSystemFaceName);
  return font;
}

}  // namespace

GdiTable::GdiTable() : nextHandle_(kFirstHandle) { AddStockObjects(); }

// Defined here, where FontEngine is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
GdiTable::~GdiTable() = default;

void GdiTable::AddStockObjects() {
  auto brush = [&](COLORREF color) { return Add(BrushObject{{BS_SOLID, color, 0}}); };
  auto pen = [&](UINT style, COLORREF color) { return Add(PenObject{{style, {1, 0}, color}}); };
  stock_[WHITE_BRUSH] = brush(RGB(255, 255, 255));
  stock_[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
  stock_[GRAY_BRUSH] = brush(RGB(128, 128, 128));
  stock_[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
  stock_[BLACK_BRUSH] = brush(RGB(0, 0, 0));
  stock_[NULL_BRUSH] = Add(BrushObject{{BS_NULL, 0, 0}});
  stock_[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
  stock_[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
  stock_[NULL_PEN] = pen(PS_NULL, 0);
  const HGDIOBJ systemFont = Add(FontObject{SystemLogFont(), nullptr});
  // These seven indexes share one handle. Indexes 9 and 15 are never filled, so Stock gives 0 for
  // them.
  for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                    SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT}) {
    stock_[static_cast<std::size_t>(index)] = systemFont;
  }
  defaultBitmap_ = Add(BitmapObject{MakeSurface(1, 1, 0), 0});
}

HGDIOBJ GdiTable::NextFreeHandle() {
  // Enough tries to visit each 16-bit value once, wrapping from 0xFFFF to 0, which is skipped
  // because it means "no object". A freed handle is reused only after the counter has come round
  // to it.
  for (int tries = 0; tries < 0x10000; ++tries) {
    const HGDIOBJ h = nextHandle_;
    nextHandle_ = static_cast<HGDIOBJ>(nextHandle_ + 1);
    if (h != 0 && !objects_.contains(h)) return h;
  }
  return 0;
}

HGDIOBJ GdiTable::Add(GdiObject object) {
  const HGDIOBJ handle = NextFreeHandle();
  if (handle != 0) objects_.emplace(handle, std::move(object));
  return handle;
}

GdiObject* GdiTable::Find(HGDIOBJ handle) {
  auto it = objects_.find(handle);
  return it == objects_.end() ? nullptr : &it->second;
}

void GdiTable::Remove(HGDIOBJ handle) { objects_.erase(handle); }

HGDIOBJ GdiTable::Stock(int index) const {
  return index >= 0 && index < kStockObjectCount ? stock_[static_cast<std::size_t>(index)] : 0;
}

bool GdiTable::IsStock(HGDIOBJ handle) const {
  // Unfilled slots of stock_ hold 0, so without this test the null handle would count as stock.
  if (handle == 0) return false;
  if (handle == defaultBitmap_) return true;
  for (HGDIOBJ h : stock_) {
    if (h == handle) return true;
  }
  return false;
}

RealizedFont& GdiTable::Realize(HFONT font) {
  FontObject* object = FindAs<FontObject>(font);
  if (object == nullptr) object = FindAs<FontObject>(stock_[SYSTEM_FONT]);
  if (!object->realized) object->realized = Fonts().Realize(object->log);
  return *object->realized;
}

FontEngine& GdiTable::Fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontEngine>();
  return *fonts_;
}

GdiTable& CurrentGdiTable() { return *CurrentSlot(); }

ScopedGdiTable::ScopedGdiTable() : previous_(CurrentSlot()) { CurrentSlot() = &table_; }

// Runs before table_ is destroyed, so the slot never points at a dead table. Nested scopes must
// end in reverse order.
ScopedGdiTable::~ScopedGdiTable() { CurrentSlot() = previous_; }

}  // namespace win
