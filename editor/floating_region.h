// The document's floating region (an image held apart from the current
// image until it is put in at the selection's place) and the selection it
// is put in over.
#pragma once

#include "editor/editor_state.h"

namespace kavora {

// Cuts the selection's size at the current image's right and bottom edges
// (never below 0); the outline size follows.
void ClipSelectionToImage(EditorState& state);

// Frees the floating region and its preview, those that exist; both become 0.
void FreeFloatingRegion(EditorState& state);

}  // namespace kavora
