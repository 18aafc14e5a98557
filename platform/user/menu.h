// Menus as data: a menu bar or pop-up menu is a list of items (strings
// with a command id, separators, sub-menus). A menu bar is drawn in its
// window's non-client area and opened with the mouse or the keyboard
// (F10 or Alt, arrows, Enter, Esc); a chosen item posts WM_COMMAND with
// its id to the owner window.
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

HMENU CreateMenu();       // an empty menu bar
HMENU CreatePopupMenu();  // an empty drop-down or pop-up menu
// flags MF_STRING: idOrPopup is the command id; MF_POPUP: it is a pop-up
// menu handle, which the menu then owns; MF_SEPARATOR: a line.
BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, const char* text);
// Destroys the menu and its sub-menus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a sub-menu
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);

// Shows a pop-up menu at a screen point (its left edge there, or with
// TPM_CENTERALIGN its middle, with TPM_RIGHTALIGN its right edge; kept on
// the screen) and tracks it until an item is chosen or it is dismissed (a
// press outside, Esc); the chosen item is posted to owner as WM_COMMAND.
// The left button chooses on release; the right one too only with
// TPM_RIGHTBUTTON. Returns TRUE when it was shown.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* unused);

// A resource-like description of a menu: one row per item, a sub-menu's
// rows nested in it.
struct MenuTemplateItem {
  std::string text;  // empty with separator
  UINT id = 0;       // command id of a string item
  bool separator = false;
  std::vector<MenuTemplateItem> popup;  // non-empty: a sub-menu
};
using MenuTemplate = std::vector<MenuTemplateItem>;
MenuTemplateItem MenuCommand(std::string text, UINT id);
MenuTemplateItem MenuSeparator();
MenuTemplateItem MenuPopup(std::string text, MenuTemplate rows);
// A menu bar (popup false) or pop-up menu (popup true) built from rows.
HMENU LoadMenuIndirect(const MenuTemplate& rows, bool popup = false);
// Named menu resources of the program (the class menu is loaded by name).
void RegisterMenuResource(const char* name, MenuTemplate rows);
HMENU LoadMenu(HINSTANCE instance, const char* name);

}  // namespace win
