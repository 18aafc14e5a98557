/*
 * Builds regions by value from the editor state, so a later change of the selection does not alter
 * a region already taken.
 */
#include "editor/command_region.h"

#include <cstdint>

namespace kavora {

ImageRegion SelectionRegion(const EditorState& state) {
  const SelectionRect& s = state.selection;
  return ImageRegion{state.currentImage, s.x, s.y, s.width, s.height};
}

ImageRegion CommandRegion(const EditorState& state) {
  if (state.selection.active) return SelectionRegion(state);
  // Zero gives an empty region should the size stay unset.
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(state.currentImage, width, height);
  return ImageRegion{state.currentImage, 0, 0, width, height};
}

}  // namespace kavora
