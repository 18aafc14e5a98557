// The regions of the current image a command works on.
#pragma once

#include "editor/editor_state.h"
#include "image/image_block.h"

namespace kavora {

// The selection's rectangle on the current image (it may reach beyond the
// image's right and bottom edges), whether or not it is active.
ImageRegion SelectionRegion(const EditorState& state);

// The region an in-place command works on: the selection when active,
// else the whole current image.
ImageRegion CommandRegion(const EditorState& state);

}  // namespace kavora
