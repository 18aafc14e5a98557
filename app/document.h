// Helpers every command of the editor shares: the undo snapshot, the panel
// refresh notice and the file chooser.
#pragma once

#include <string>

#include "platform/types.h"

namespace kavora {

// File chooser kinds.
inline constexpr int kChooseBmp = 1;
inline constexpr int kChooseJpeg = 2;

// Copies the current image over the undo image and saves the selection's
// rectangle; 0 without a display window, current image or undo image.
int TakeUndoSnapshot();
// WM_COMMAND 5491 and 5591 to the open distribution windows; 1.
int NotifyPanels();
// The file dialog (also for saving) with the kind's filters and the title;
// name holds the initial name and receives the chosen full path. 1 when a
// name was chosen, 0 when the dialog was cancelled.
int ChooseFile(int kind, win::HWND owner, const char* title, std::string& name);

}  // namespace kavora
