/*
 * Keeps menus, accelerator tables and icons by name in the current session and hands out handles
 * for them. Registering stores a description only; the load functions look it up and pass it on to
 * be made into a live menu or table. Icons skip that step, because their handle is an offset into
 * the stored pictures.
 */
#include "platform/user/resource_store.h"

#include "platform/user/session.h"

namespace win {

HACCEL ResourceStore::AddTable(std::vector<ACCEL> entries) {
  while (nextTable_ == 0 || tables_.contains(nextTable_)) ++nextTable_;
  // The loop above has stepped past 0, which callers read as failure, and past handles still in
  // use, so a wrapped counter cannot overwrite a live table.
  const HACCEL table = nextTable_++;
  tables_[table] = std::move(entries);
  return table;
}

const std::vector<ACCEL>* ResourceStore::Table(HACCEL table) const {
  const auto it = tables_.find(table);
  return it == tables_.end() ? nullptr : &it->second;
}

namespace {
constexpr HICON kFirstIcon = 0x5000;
}  // namespace

HICON ResourceStore::AddIcon(const std::string& name, std::vector<std::uint32_t> pixels) {
  // Cuts longer input and pads shorter input with 0, so a stored picture has exactly kIconPixels
  // squared entries.
  pixels.resize(kIconPixels * kIconPixels, 0);
  if (const HICON icon = Icon(name)) {
    icons_[icon - kFirstIcon] = std::move(pixels);
    return icon;
  }
  icons_.push_back(std::move(pixels));
  // The first icon gets 0x5000 + 1 - 1 = 0x5000, which IconPixels maps back to index 0.
  const auto icon = static_cast<HICON>(kFirstIcon + icons_.size() - 1);
  iconsByName_[name] = icon;
  return icon;
}

HICON ResourceStore::Icon(const std::string& name) const {
  const auto it = iconsByName_.find(name);
  return it == iconsByName_.end() ? 0 : it->second;
}

const std::vector<std::uint32_t>* ResourceStore::IconPixels(HICON icon) const {
  if (icon < kFirstIcon) return nullptr;
  const auto index = static_cast<std::size_t>(icon - kFirstIcon);
  // The pointer holds only until a later AddIcon grows icons_, which may move its elements.
  return index < icons_.size() ? &icons_[index] : nullptr;
}

void RegisterMenuResource(const char* name, MenuTemplate rows) {
  if (name != nullptr) CurrentSession().Resources().AddMenu(name, std::move(rows));
}

HMENU LoadMenu(HINSTANCE, const char* name) {
  if (name == nullptr) return 0;
  const MenuTemplate* rows = CurrentSession().Resources().Menu(name);
  return rows == nullptr ? 0 : LoadMenuIndirect(*rows, false);
}

void RegisterAcceleratorResource(const char* name, std::vector<ACCEL> entries) {
  if (name != nullptr) CurrentSession().Resources().AddAccelerators(name, std::move(entries));
}

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
  if (name == nullptr) return 0;
  const std::vector<ACCEL>* entries = CurrentSession().Resources().Accelerators(name);
  return entries == nullptr ? 0 : CreateAcceleratorTable(*entries);
}

}  // namespace win
