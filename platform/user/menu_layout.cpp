/*
 * Computes menu geometry from the item data, with text measured by a function passed in, so it
 * needs no device context. Painting and hit-testing use the same rectangles, whose indexes match
 * the menu's items.
 */
#include "platform/user/menu_layout.h"

#include <algorithm>

#include "platform/gdi/surface.h"
#include "platform/user/menu.h"

namespace win {

std::string MenuLabel(const std::string& text) {
  std::string label;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the mark and keeps the character after it, so "A&&B" gives "A&B"; a lone '&' at the
    // end is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    label += text[i];
  }
  return label;
}

std::vector<RECT> LayoutMenuBar(const MenuData& menu, const RECT& bar, const TextWidthFunction& width) {
  std::vector<RECT> items;
  LONG x = bar.left;
  for (const MenuItem& item : menu.items) {
    const LONG w = width(MenuLabel(item.text)) + 2 * kMenuBarItemPadding;
    const LONG right = std::min<LONG>(x + w, bar.right);
    // Once the bar is full, further items get empty rectangles but keep their index. With the
    // right edge at 100, a 40-pixel item at 80 ends at 100 and the next spans 100 to 100.
    items.push_back({x, bar.top, std::max(right, x), bar.bottom});
    x = std::max(right, x);
  }
  return items;
}

DropDownLayout LayoutDropDown(const MenuData& menu, int itemHeight, const TextWidthFunction& width) {
  DropDownLayout layout;
  LONG textWidth = 0;
  for (const MenuItem& item : menu.items) {
    if ((item.flags & MF_SEPARATOR) == 0) textWidth = std::max<LONG>(textWidth, width(MenuLabel(item.text)));
  }
  const LONG w = kDropDownTextIndent + textWidth + kDropDownArrowRoom + 8;
  LONG y = 0;
  for (const MenuItem& item : menu.items) {
    const LONG h = (item.flags & MF_SEPARATOR) != 0 ? kSeparatorHeight : itemHeight;
    layout.items.push_back({0, y, w, y + h});
    y += h;
  }
  layout.client = {w, y};
  return layout;
}

int ItemAtPoint(const std::vector<RECT>& items, POINT p) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (RectContains(items[i], p)) return static_cast<int>(i);
  }
  return -1;
}

int NextSelectableItem(const MenuData& menu, int from, int step) {
  const int count = static_cast<int>(menu.items.size());
  if (count == 0) return -1;
  int i = from;
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the remainder from going negative: from 0 with step -1 among 3 items
    // gives 2. A negative start enters at the first or last item.
    i = i < 0 ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
    if ((menu.items[static_cast<std::size_t>(i)].flags & MF_SEPARATOR) == 0) return i;
  }
  return -1;
}

}  // namespace win
