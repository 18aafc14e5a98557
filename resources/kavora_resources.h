// The editor's resources as data: the menu KAVMENU, the accelerator table
// REDARAZCTL and the icons of the three deliverables.
#pragma once

#include <vector>

#include "platform/user/accelerator.h"
#include "platform/user/menu.h"

namespace kavora {

inline constexpr const char* kMainMenuName = "KAVMENU";
inline constexpr const char* kAcceleratorName = "REDARAZCTL";

// The main window's menu bar, items in the order of the resource.
win::MenuTemplate KavMenuTemplate();
// The keyboard table of the custom filter panel.
std::vector<win::ACCEL> RedarazctlEntries();

// Registers KAVMENU, REDARAZCTL and the three icons with the current session.
void RegisterKavoraResources();

}  // namespace kavora
