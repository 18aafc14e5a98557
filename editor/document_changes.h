// Whether the document holds changes that are in no file: cleared when a
// picture is read or saved, raised by every undo snapshot (the first step
// of each command that changes the image in place, from the menu or a
// panel) and by the drop of a dragged region, and worked out exactly after
// every menu command by comparing the picture with the one last read or
// saved. The native window's title shows it; a drop asks before it throws
// changes away.
#pragma once

#include "editor/editor_state.h"

namespace kavora {

// The current image is what was just read or saved.
void RecordDocumentUnchanged(EditorState& state);
// Something changed the current image.
void MarkDocumentChanged(EditorState& state);
// Compares the current image with the one last read or saved.
void RecheckDocumentChanged(EditorState& state);

}  // namespace kavora
