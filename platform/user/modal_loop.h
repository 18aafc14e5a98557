// A modal loop for message boxes and dialogs: the owner's top-level window
// is disabled (with no owner, every top-level window of the program except
// the modal window and the windows it owns), messages keep flowing (paint, timers, input to the
// modal window) until EndModalLoop is called for it; then the windows are
// enabled again. WM_QUIT ends the loop early and is posted again for the
// outer loop.
#pragma once

#include "platform/kernel/types.h"

namespace win {

// One running modal loop (kept by the session per modal window).
struct ModalLoopState {
  bool ended = false;
  int result = -1;
};

// Runs until EndModalLoop(modal, result); returns that result, or -1 when
// WM_QUIT or the modal window's destruction ended it.
int RunModalLoop(HWND modal, HWND owner);
void EndModalLoop(HWND modal, int result);
// TRUE while the window runs a modal loop.
BOOL InModalLoop(HWND modal);
// TRUE while any window of the session runs one.
BOOL AnyModalLoop();

}  // namespace win
