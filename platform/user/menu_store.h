// The menus of a session as data.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

struct MenuItem {
  UINT flags = 0;    // MF_* (MF_POPUP, MF_SEPARATOR, MF_GRAYED...)
  UINT id = 0;       // command id of a string item
  HMENU popup = 0;   // sub-menu of an MF_POPUP item (owned by the menu)
  std::string text;  // UTF-8; '&' marks the mnemonic letter
};

struct MenuData {
  bool popup = false;  // a drop-down or pop-up menu rather than a bar
  std::vector<MenuItem> items;
};

class MenuStore {
 public:
  HMENU Create(bool popup);
  MenuData* Find(HMENU menu);
  // Destroys the menu and, recursively, its sub-menus.
  bool Destroy(HMENU menu);

 private:
  std::map<HMENU, MenuData> menus_;
  HMENU next_ = 0x4000;
};

}  // namespace win
