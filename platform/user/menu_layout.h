// Geometry of menus, apart from drawing: where the items of a menu bar and
// of a drop-down menu lie and which item a point hits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/types.h"
#include "platform/user/menu_store.h"

namespace win {

using TextWidthFunction = std::function<int(const std::string&)>;

constexpr int kMenuBarItemPadding = 8;   // each side of a bar item's text
constexpr int kDropDownTextIndent = 16;  // left of an item's text (check mark room)
constexpr int kDropDownArrowRoom = 16;   // right of an item's text (sub-menu arrow)
constexpr int kSeparatorHeight = 8;

// The display text of an item: '&' marks are removed ("&&" stays "&").
std::string MenuLabel(const std::string& text);

// Item rectangles of a menu bar inside bar (same coordinates). Items that
// do not fit end at the bar's right edge.
std::vector<RECT> LayoutMenuBar(const MenuData& menu, const RECT& bar, const TextWidthFunction& width);

struct DropDownLayout {
  SIZE client;              // client size of the drop-down window
  std::vector<RECT> items;  // client coordinates
};
DropDownLayout LayoutDropDown(const MenuData& menu, int itemHeight, const TextWidthFunction& width);

// Index of the rectangle containing p, or -1.
int ItemAtPoint(const std::vector<RECT>& items, POINT p);

// The next selectable item after `from` in direction step (+1/-1), wrapping;
// separators are skipped; -1 when there is none.
int NextSelectableItem(const MenuData& menu, int from, int step);

}  // namespace win
