/*
 * Keeps the selection within the current image, and releases the two images that make up a
 * floating region.
 */
#include "editor/floating_region.h"

#include <algorithm>
#include <cstdint>

#include "image/image_block.h"

namespace kavora {

void ClipSelectionToImage(EditorState& state) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(state.currentImage, width, height);
  SelectionRect& s = state.selection;
  // With an image 100 wide, x 80 and width 50 give 20; x 120 would give -20, which becomes 0.
  if (s.x + s.width > width) s.width = static_cast<std::int16_t>(std::max(0, width - s.x));
  if (s.y + s.height > height) s.height = static_cast<std::int16_t>(std::max(0, height - s.y));
  state.bandSize = {s.width, s.height};
}

void FreeFloatingRegion(EditorState& state) {
  FreeImageIfAny(state.floatingRegion);
  FreeImageIfAny(state.floatingPreview);
}

}  // namespace kavora
