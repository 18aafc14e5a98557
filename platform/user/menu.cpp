/*
 * Builds and queries menus held as data in the session's MenuStore, and attaches them to top-level
 * windows. Nearly every function turns its handle into MenuData through MenuOf and reports failure
 * in its own way when the handle is unknown. Templates are built through the same AppendMenu that
 * callers use, so both follow the same rules.
 */
#include "platform/user/menu.h"

#include "platform/user/window_internal.h"

namespace win {
namespace {

// Gives null without a session too, so the queries fail quietly instead of needing one. The
// pointer belongs to the store and ends with the menu.
MenuData* MenuOf(HMENU menu) {
  Session* session = CurrentSessionOrNull();
  return session != nullptr ? session->Menus().Find(menu) : nullptr;
}

const MenuItem* ItemAt(HMENU menu, int position) {
  const MenuData* data = MenuOf(menu);
  if (data == nullptr || position < 0 || static_cast<std::size_t>(position) >= data->items.size()) return nullptr;
  return &data->items[static_cast<std::size_t>(position)];
}

// Builds depth first: a sub-menu is filled before it is attached to its parent. The separator flag
// wins over the other fields, and a row whose popup is empty becomes a plain command.
void AppendRows(HMENU menu, const MenuTemplate& rows) {
  for (const MenuTemplateItem& row : rows) {
    if (row.separator) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!row.popup.empty()) {
      const HMENU sub = CreatePopupMenu();
      AppendRows(sub, row.popup);
      AppendMenu(menu, MF_POPUP, sub, row.text.c_str());
    } else {
      AppendMenu(menu, MF_STRING, row.id, row.text.c_str());
    }
  }
}

}  // namespace

MenuTemplateItem MenuCommand(std::string text, UINT id) {
  MenuTemplateItem item;
  item.text = std::move(text);
  item.id = id;
  return item;
}

MenuTemplateItem MenuSeparator() {
  MenuTemplateItem item;
  item.separator = true;
  return item;
}

MenuTemplateItem MenuPopup(std::string text, MenuTemplate rows) {
  MenuTemplateItem item;
  item.text = std::move(text);
  item.popup = std::move(rows);
  return item;
}

HMENU CreateMenu() { return CurrentSession().Menus().Create(false); }

HMENU CreatePopupMenu() { return CurrentSession().Menus().Create(true); }

BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, const char* text) {
  MenuData* data = MenuOf(menu);
  if (data == nullptr) return FALSE;
  MenuItem item;
  item.flags = flags;
  if ((flags & MF_POPUP) != 0) {
    // Checked before anything is added, so a bad sub-menu handle leaves the menu unchanged.
    if (MenuOf(static_cast<HMENU>(idOrPopup)) == nullptr) return FALSE;
    item.popup = static_cast<HMENU>(idOrPopup);
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  // A null text is stored as an empty string, and the text given with a separator is ignored.
  if ((flags & MF_SEPARATOR) == 0) item.text = text != nullptr ? text : "";
  data->items.push_back(std::move(item));
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
  Session* session = CurrentSessionOrNull();
  return session != nullptr && session->Menus().Destroy(menu) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu) { return MenuOf(menu) != nullptr ? TRUE : FALSE; }

HMENU GetMenu(HWND hwnd) {
  const Window* w = WindowOf(hwnd);
  // A window with a parent has no menu bar, so the answer for it is 0; SetMenu refuses such
  // windows as well.
  return w == nullptr || w->parent != 0 ? 0 : w->menu;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr || w->parent != 0 || (menu != 0 && MenuOf(menu) == nullptr)) return FALSE;
  // The menu held before is only detached, not destroyed, so its handle stays valid and the caller
  // still has to destroy it.
  w->menu = menu;
  Session& session = CurrentSession();
  // The rectangle stays the same, but adding or removing a bar changes the room left for the
  // client area, so the window is laid out again.
  SetWindowRectangle(session, *w, w->rect, true);
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  if (w == nullptr) return FALSE;
  // Only marks the frame for repainting; nothing is drawn during this call.
  w->nonClientDirty = true;
  CurrentSession().GetDesktop().MarkDirty();
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  const MenuData* data = MenuOf(menu);
  return data == nullptr ? -1 : static_cast<int>(data->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  const MenuItem* item = ItemAt(menu, position);
  if (item == nullptr || (item->flags & MF_POPUP) != 0) return 0xFFFFFFFFu;
  return item->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  const MenuItem* item = ItemAt(menu, position);
  return item != nullptr && (item->flags & MF_POPUP) != 0 ? item->popup : 0;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  const MenuData* data = MenuOf(menu);
  if (data == nullptr) return 0;
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    const MenuItem& it = data->items[i];
    // By position, item is a zero-based index and sub-menus match too. By command, sub-menu items
    // are passed over and their contents are not searched, so an id inside a sub-menu needs that
    // sub-menu's own handle.
    const bool match = (flags & MF_BYPOSITION) != 0 ? i == item : ((it.flags & MF_POPUP) == 0 && it.id == item);
    if (match) return CopyWindowText(it.text, buffer, size);
  }
  return 0;
}

HMENU LoadMenuIndirect(const MenuTemplate& rows, bool popup) {
  const HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
  AppendRows(menu, rows);
  return menu;
}

}  // namespace win
