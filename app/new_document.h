// How a document ends and a new one begins, the same for a file read and a
// screen capture: the old display window goes (its destruction releases
// every image of the old document), then a new image becomes the current
// image with an undo copy, in a display window titled with the current
// file name.
#pragma once

#include <string>

#include "editor/editor_state.h"
#include "image/image_block.h"

namespace kavora {

// Destroys the display window if there is one; the handle is 0 afterwards.
void CloseDocument(EditorState& state);
// Makes image the current image of a new document of the file kind: an
// undo copy, the display window titled with caption, laid out and painted,
// the panels told, the normal cursor. 1, or 0 (and nothing changed)
// without an image.
int ShowNewDocument(EditorState& state, ImageBlock image, const std::string& caption, int fileKind);
// The same for a BMP document titled with the current file name.
int ShowNewDocument(EditorState& state, ImageBlock image);

}  // namespace kavora
