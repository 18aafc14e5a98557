// The per-process table of drawing objects. Every pen, brush, font, bitmap,
// region and device context lives here under a 16-bit handle, unique among
// the live objects. Tests install a fresh table with ScopedGdiTable; the
// table frees everything it holds when it goes.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <variant>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace win {

class FontEngine;
class RealizedFont;

struct PenObject {
  LOGPEN log;
};

struct BrushObject {
  LOGBRUSH log;
};

struct FontObject {
  LOGFONT log;
  std::shared_ptr<RealizedFont> realized;  // made on first use
};

struct BitmapObject {
  Surface surface;
  HDC selectedIn = 0;  // the memory context holding it, 0 when free
};

struct RegionObject {
  Region region;
};

using GdiObject = std::variant<PenObject, BrushObject, FontObject, BitmapObject, RegionObject, DeviceContext>;

constexpr int kStockObjectCount = 18;

class GdiTable {
 public:
  GdiTable();
  ~GdiTable();
  GdiTable(const GdiTable&) = delete;
  GdiTable& operator=(const GdiTable&) = delete;

  // Adds an object; 0 when the handle space is full.
  HGDIOBJ Add(GdiObject object);
  GdiObject* Find(HGDIOBJ handle);
  template <typename T>
  T* FindAs(HGDIOBJ handle) {
    GdiObject* object = Find(handle);
    return object ? std::get_if<T>(object) : nullptr;
  }
  void Remove(HGDIOBJ handle);
  template <typename F>
  void ForEachContext(F&& visit) const {
    for (const auto& [handle, object] : objects_) {
      if (const auto* dc = std::get_if<DeviceContext>(&object)) visit(*dc);
    }
  }
  template <typename F>
  void ForEachContext(F&& visit) {
    for (auto& [handle, object] : objects_) {
      if (auto* dc = std::get_if<DeviceContext>(&object)) visit(*dc);
    }
  }
  std::size_t Count() const { return objects_.size(); }

  HGDIOBJ Stock(int index) const;
  bool IsStock(HGDIOBJ handle) const;
  // The bitmap every memory context starts with.
  HBITMAP DefaultBitmap() const { return defaultBitmap_; }
  // The realised font of a font handle (falls back to the system font).
  RealizedFont& Realize(HFONT font);
  // FreeType and fontconfig start on first use.
  FontEngine& Fonts();

 private:
  HGDIOBJ NextFreeHandle();
  void AddStockObjects();

  std::unique_ptr<FontEngine> fonts_;  // declared first: outlives the fonts below; made on first use
  std::unordered_map<HGDIOBJ, GdiObject> objects_;
  std::array<HGDIOBJ, kStockObjectCount> stock_{};
  HBITMAP defaultBitmap_ = 0;
  HGDIOBJ nextHandle_;
};

// The table the drawing calls use.
GdiTable& CurrentGdiTable();

// Installs a fresh table as the current one for its lifetime.
class ScopedGdiTable {
 public:
  ScopedGdiTable();
  ~ScopedGdiTable();
  GdiTable& table() { return table_; }

 private:
  GdiTable table_;
  GdiTable* previous_;
};

}  // namespace win
