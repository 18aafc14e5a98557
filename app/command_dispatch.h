// The main window's WM_COMMAND dispatch: one row per command number (or
// run of numbers), its handler, and whether the arrow cursor comes back
// after it.
#pragma once

namespace kavora {

// Runs the command's handler; false when no row has the command (the
// message then goes to the default window procedure).
bool DispatchCommand(int command);

}  // namespace kavora
