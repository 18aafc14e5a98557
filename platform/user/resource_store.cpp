#include "platform/user/resource_store.h"

#include "platform/user/session.h"

namespace win {

HACCEL ResourceStore::AddTable(std::vector<ACCEL> entries) {
  while (nextTable_ == 0 || tables_.contains(nextTable_)) ++nextTable_;
  const HACCEL table = nextTable_++;
  tables_[table] = std::move(entries);
  return table;
}

const std::vector<ACCEL>* ResourceStore::Table(HACCEL table) const {
  const auto it = tables_.find(table);
  return it == tables_.end() ? nullptr : &it->second;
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
