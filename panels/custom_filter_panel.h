// The custom filter panel: 27 fields for a 5 x 5 matrix, its scale value
// (divisor) and offset, moved between with the keys of the REDARAZCTL
// table, and "実　行" running the filter with them.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// Opens the panel at screen (x, y), owned by owner, showing the matrix last
// read; 0 when it is open already or the window cannot be made.
int OpenCustomFilterPanel(win::HWND owner, int x, int y);

// Commands 901-909 of the key table: the focus moves to the next field
// (see NextFilterCell); 0 when the focus is in none of the fields.
int MoveCellFocus(int command);

}  // namespace kavora
