// How a document ends and a new one begins, the same for a file read and a
// screen capture: the old display window goes (its destruction releases
// every image of the old document), then a new image becomes the current
// image with an undo copy, in a display window titled with the current
// file name.
#pragma once

#include "editor/editor_state.h"
#include "image/image_block.h"

namespace kavora {

// Destroys the display window if there is one; the handle is 0 afterwards.
void CloseDocument(EditorState& state);
// Makes image the current image of a new BMP document: an undo copy, the
// display window titled with the current file name, laid out and painted,
// the panels told, the normal cursor. 1, or 0 (and nothing changed)
// without an image.
int ShowNewDocument(EditorState& state, ImageBlock image);

}  // namespace kavora
