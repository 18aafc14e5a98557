// The window that shows one open drop-down or pop-up menu while a menu is
// tracked: a topmost bordered pop-up that never takes the activation.
#pragma once

#include "platform/kernel/types.h"
#include "platform/user/menu_layout.h"

namespace win {

class Session;

inline constexpr const char* kMenuDropDownClass = "#MenuDropDown";

struct DropDownView {
  HMENU menu = 0;
  DropDownLayout layout;
  int selected = -1;
};

void RegisterMenuDropDownClass(Session& session);

// Shows the view's menu with its top-left window corner at screen point at,
// kept on the screen; the view must outlive the window.
HWND OpenDropDown(Session& session, DropDownView& view, POINT at);
// Changes the selected item and repaints.
void SelectDropDownItem(HWND window, DropDownView& view, int item);

}  // namespace win
