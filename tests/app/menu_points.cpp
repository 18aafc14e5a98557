/*
 * Turns an item's text into a screen point by finding its index, running the window code's own
 * menu layout and taking the middle of the rectangle at that index. Bar items are laid out
 * relative to the window's corner, drop-down items relative to the drop-down's client area, and
 * each is then moved to screen coordinates. A missing item or drop-down records a test failure and
 * gives the point (0, 0).
 */
#include "tests/app/menu_points.h"

#include <gtest/gtest.h>

#include "platform/user/menu.h"
#include "platform/user/menu_drop_down.h"
#include "platform/user/menu_layout.h"
#include "platform/user/non_client_geometry.h"
#include "platform/user/system_text.h"
#include "platform/user/window.h"

namespace kavora::testing {
namespace {

win::POINT Centre(const win::RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

int MenuItemIndex(win::HMENU menu, const std::string& prefix) {
  int first = -1;
  for (int i = 0; i < win::GetMenuItemCount(menu); ++i) {
    char buffer[256] = {};
    win::GetMenuString(menu, static_cast<win::UINT>(i), buffer, sizeof buffer, win::MF_BYPOSITION);
    const std::string text = buffer;
    // An exact match wins even after an earlier partial one: with "Open As" before "Open", the
    // prefix "Open" gives 1, not 0.
    if (text == prefix) return i;
    if (first < 0 && text.rfind(prefix, 0) == 0) first = i;
  }
  return first;
}

win::POINT MenuBarItemPoint(win::Session& session, win::HWND window, const std::string& prefix) {
  const win::HMENU bar = win::GetMenu(window);
  win::RECT rect;
  win::GetWindowRect(window, &rect);
  const win::NonClientLayout layout =
      win::LayoutNonClient(static_cast<win::DWORD>(win::GetWindowLong(window, win::GWL_STYLE)), 0, true,
                           rect.right - rect.left, rect.bottom - rect.top, session.Metrics());
  const std::vector<win::RECT> items =
      win::LayoutMenuBar(*session.Menus().Find(bar), layout.menuBar, win::SystemTextWidth);
  const int index = MenuItemIndex(bar, prefix);
  EXPECT_GE(index, 0) << "no bar item " << prefix;
  // EXPECT_GE does not stop the function, so this keeps -1 from being used as an index.
  if (index < 0) return {};
  const win::POINT p = Centre(items[static_cast<std::size_t>(index)]);
  return {rect.left + p.x, rect.top + p.y};
}

win::POINT DropDownItemPoint(win::Session& session, win::HMENU menu, const std::string& prefix) {
  const win::HWND dropDown = win::FindWindow(win::kMenuDropDownClass, nullptr);
  EXPECT_NE(dropDown, 0) << "no open menu for " << prefix;
  // The index comes from menu, not from the window found, so menu must be the one that drop-down
  // is showing.
  const int index = MenuItemIndex(menu, prefix);
  EXPECT_GE(index, 0) << "no item " << prefix;
  if (dropDown == 0 || index < 0) return {};
  const win::DropDownLayout layout =
      win::LayoutDropDown(*session.Menus().Find(menu), session.Metrics().menu, win::SystemTextWidth);
  win::POINT p = Centre(layout.items[static_cast<std::size_t>(index)]);
  win::ClientToScreen(dropDown, &p);
  return p;
}

}  // namespace kavora::testing
