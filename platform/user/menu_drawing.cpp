/*
 * Paints menus from item rectangles computed beforehand by the layout functions, so drawing makes
 * no geometry decisions beyond placing text, arrows and separator lines within an item.
 * Backgrounds are filled first, then the highlight, then the text over it.
 */
#include "platform/user/menu_drawing.h"

#include "platform/gdi/drawing.h"
#include "platform/user/look.h"
#include "platform/user/menu.h"
#include "platform/user/system_text.h"

namespace win {
namespace {

COLORREF ItemTextColor(const MenuItem& item, bool selected) {
  // Greyed and disabled items keep the grey text even while selected.
  if ((item.flags & (MF_GRAYED | MF_DISABLED)) != 0) return kGrayTextColor;
  return selected ? kHighlightTextColor : kMenuTextColor;
}

void PaintSubMenuArrow(HDC dc, const RECT& r, COLORREF color) {
  const int x = r.right - kDropDownArrowRoom / 2 - 2;
  const int cy = (r.top + r.bottom) / 2;
  // Four one-pixel columns, 7, 5, 3 and 1 pixels high, form a triangle pointing right around cy.
  for (int i = 0; i < 4; ++i) FillSolid(dc, {x + i, cy - 3 + i, x + i + 1, cy + 4 - i}, color);
}

}  // namespace

void PaintMenuBar(HDC dc, const MenuData& menu, const RECT& bar, const std::vector<RECT>& items, int hot) {
  FillSolid(dc, bar, kFaceColor);
  // Bounded by both lists, as the rectangles may have been computed before the menu's items
  // changed.
  for (std::size_t i = 0; i < items.size() && i < menu.items.size(); ++i) {
    const bool selected = static_cast<int>(i) == hot;
    const RECT& r = items[i];
    if (selected) FillSolid(dc, r, kHighlightColor);
    DrawSystemText(dc, r.left + kMenuBarItemPadding, CentredTextTop(r.top, r.bottom), MenuLabel(menu.items[i].text),
                   ItemTextColor(menu.items[i], selected));
  }
}

void PaintDropDown(HDC dc, const MenuData& menu, const DropDownLayout& layout, int selected) {
  FillSolid(dc, {0, 0, layout.client.cx, layout.client.cy}, kFaceColor);
  for (std::size_t i = 0; i < layout.items.size() && i < menu.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    const RECT& r = layout.items[i];
    if ((item.flags & MF_SEPARATOR) != 0) {
      // A row from 0 to 8 gives y = 3: a grey line at 3 and a white one at 4 look like an engraved
      // groove.
      const int y = (r.top + r.bottom) / 2 - 1;
      FillSolid(dc, {r.left + 1, y, r.right - 1, y + 1}, kShadowColor);
      FillSolid(dc, {r.left + 1, y + 1, r.right - 1, y + 2}, kLightColor);
      continue;
    }
    const bool isSelected = static_cast<int>(i) == selected;
    if (isSelected) FillSolid(dc, r, kHighlightColor);
    const COLORREF color = ItemTextColor(item, isSelected);
    DrawSystemText(dc, r.left + kDropDownTextIndent, CentredTextTop(r.top, r.bottom), MenuLabel(item.text), color);
    if ((item.flags & MF_POPUP) != 0) PaintSubMenuArrow(dc, r, color);
  }
}

}  // namespace win
