// Screen points of menu items as a person would aim at them: the centre of
// a bar item of a window's menu, and of an item of the open drop-down.
#pragma once

#include <string>

#include "platform/kernel/types.h"
#include "platform/user/session.h"

namespace kavora::testing {

// The position of the item whose text is prefix, else of the first whose
// text starts with it, or -1.
int MenuItemIndex(win::HMENU menu, const std::string& prefix);

// Centre of the bar item of window's menu bar whose text starts with prefix.
win::POINT MenuBarItemPoint(win::Session& session, win::HWND window, const std::string& prefix);

// Centre of the item of menu, shown in the topmost open drop-down.
win::POINT DropDownItemPoint(win::Session& session, win::HMENU menu, const std::string& prefix);

}  // namespace kavora::testing
