// Drawing of menus: the menu bar in a window's non-client area and the
// items of a drop-down menu.
#pragma once

#include <vector>

#include "platform/kernel/types.h"
#include "platform/user/menu_layout.h"

namespace win {

// bar is the bar's rectangle in the context's coordinates, items its item
// rectangles (LayoutMenuBar), hot the selected item or -1.
void PaintMenuBar(HDC dc, const MenuData& menu, const RECT& bar, const std::vector<RECT>& items, int hot);
void PaintDropDown(HDC dc, const MenuData& menu, const DropDownLayout& layout, int selected);

}  // namespace win
