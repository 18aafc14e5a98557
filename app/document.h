// Helpers every command of the editor shares: the undo snapshot, the panel
// refresh notice, the file chooser, and the check of the document a
// command works on.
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
// The document a command starts on. While the command waits in a dialog the
// display window and the menu stay usable, so the user may meanwhile clear
// the selection, start a drag, or close or replace the document: the
// command checks the mark again when the dialog returns.
struct DocumentMark {
  win::HWND display = 0;       // the display window: the document itself
  bool needsSelection = false;
  int mouseMode = 0;           // the mouse mode the command started in
};
DocumentMark MarkDocument(win::HWND display, bool needsSelection);
// Whether the marked display window is still the display window, with a
// current image, an active selection where the command needs one, and the
// mouse mode it started in.
bool DocumentReady(const DocumentMark& mark);

// The file dialog (also for saving) with the kind's filters and the title;
// name holds the initial name and receives the chosen full path. 1 when a
// name was chosen, 0 when the dialog was cancelled.
int ChooseFile(int kind, win::HWND owner, const char* title, std::string& name);

}  // namespace kavora
