// The main window's entries of the tone and filter commands: each opens the
// parameter panel of its command number, or runs a fixed filter at once.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

// Commands 151-153 (the RGB tone panel in mode 1-3), 155 (the tone
// correction panel) and 156 (the gamma panel); others open nothing.
int TonePanelEntry(win::HWND display, int command);
// Command 160: the YSH tone panel.
int OpenYshTonePanelEntry(win::HWND display);
// Commands 171-177 run their fixed filter, 178 opens the custom filter panel.
int FilterEntry(win::HWND display, int command);

}  // namespace kavora
