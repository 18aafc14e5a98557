/*
 * Saves pixels and selection rectangle into the editor's single undo state, so each snapshot
 * replaces the last.
 */
#include "editor/undo_snapshot.h"

#include "editor/document_changes.h"
#include "editor/editor_state.h"

namespace kavora {

int TakeUndoSnapshot() {
  EditorState& state = CurrentEditor();
  if (state.displayWindow == 0 || state.currentImage == 0 || state.undoImage == 0) return 0;
  CopyImagePixels(state.undoImage, state.currentImage);
  const SelectionRect& s = state.selection;
  state.savedSelection = {s.x, s.y, s.width, s.height};
  // Reached only after the copy; a refused snapshot marks nothing.
  MarkDocumentChanged(state);
  return 1;
}

}  // namespace kavora
