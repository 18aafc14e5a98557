// The main window's entries of the tone and filter commands: each opens the
// parameter panel of its command number, or runs a fixed filter at once.
#pragma once

#include "platform/types.h"

namespace kavora {

// Command 150 + kind: 1-3 the RGB tone panel in that mode, 5 the tone
// correction panel, 6 the gamma panel; others open nothing.
int TonePanelEntry(win::HWND display, int kind);
// Command 160: the YSH tone panel.
int OpenYshTonePanelEntry(win::HWND display);
// Command 170 + kind: 1-7 the fixed filter, 8 the custom filter panel.
int FilterEntry(win::HWND display, int kind);

}  // namespace kavora
