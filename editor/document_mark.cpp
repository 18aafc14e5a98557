/*
 * Records the display window and mouse mode before a command waits, and compares them with the
 * current editor afterwards.
 */
#include "editor/document_mark.h"

#include "editor/editor_state.h"

namespace kavora {

DocumentMark MarkDocument(win::HWND display, bool needsSelection) {
  return {display, needsSelection, CurrentEditor().mouseMode};
}

bool DocumentReady(const DocumentMark& mark) {
  const EditorState& state = CurrentEditor();
  // Without the zero test, a mark without a window would match an editor without one.
  return mark.display != 0 && state.displayWindow == mark.display && state.currentImage != 0 &&
         (!mark.needsSelection || state.selection.active) && state.mouseMode == mark.mouseMode;
}

}  // namespace kavora
