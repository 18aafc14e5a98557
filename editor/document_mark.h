// The document a command starts on. While the command waits in a dialog the
// display window and the menu stay usable, so the user may meanwhile clear
// the selection, start a drag, or close or replace the document: the
// command checks the mark again when the dialog returns.
#pragma once

#include "platform/kernel/types.h"

namespace kavora {

struct DocumentMark {
  win::HWND display = 0;  // the display window: the document itself
  bool needsSelection = false;
  int mouseMode = 0;  // the mouse mode the command started in
};

DocumentMark MarkDocument(win::HWND display, bool needsSelection);
// Whether the marked display window is still the display window, with a
// current image, an active selection where the command needs one, and the
// mouse mode it started in.
bool DocumentReady(const DocumentMark& mark);

}  // namespace kavora
