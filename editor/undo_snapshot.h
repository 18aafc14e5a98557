// The undo snapshot every changing command takes before it works: the
// current image copied over the undo image, and the selection's rectangle.
// The document counts as changed from here on (document_changes.h).
#pragma once

namespace kavora {

// Copies the current image over the undo image and saves the selection's
// rectangle; 0 without a display window, current image or undo image.
int TakeUndoSnapshot();

}  // namespace kavora
