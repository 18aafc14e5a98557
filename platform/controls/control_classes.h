// Registers the child-control classes "scrollbar", "static", "button",
// "listbox" and "edit" in the current session.
#pragma once

namespace win {

void RegisterControlClasses();

}  // namespace win
