/*
 * Holds menus in a map keyed by handle, so pointers from Find survive the creation of other menus.
 */
#include "platform/user/menu_store.h"

#include "platform/user/menu.h"

namespace win {

HMENU MenuStore::Create(bool popup) {
  while (next_ == 0 || menus_.contains(next_)) ++next_;
  const HMENU menu = next_++;
  menus_[menu].popup = popup;
  return menu;
}

MenuData* MenuStore::Find(HMENU menu) {
  const auto it = menus_.find(menu);
  return it == menus_.end() ? nullptr : &it->second;
}

bool MenuStore::Destroy(HMENU menu) {
  const auto it = menus_.find(menu);
  if (it == menus_.end()) return false;
  // The items are taken out and the entry erased before recursing, so a menu that contains itself
  // ends at a failed lookup.
  const std::vector<MenuItem> items = std::move(it->second.items);
  menus_.erase(it);
  for (const MenuItem& item : items) {
    if ((item.flags & MF_POPUP) != 0) Destroy(item.popup);
  }
  return true;
}

}  // namespace win
