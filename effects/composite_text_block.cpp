#include "effects/composite_text_block.h"

#include <algorithm>
#include <cstdint>

#include "app/editor_state.h"
#include "effects/combine_text_region.h"
#include "image/image_block.h"
#include "image/memory_guard.h"

namespace kavora {
namespace {

// The selection's size cut at the image's right and bottom edges.
void ClipSelectionToImage(EditorState& state) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(state.currentImage, width, height);
  SelectionRect& s = state.selection;
  if (s.x + s.width > width) s.width = static_cast<std::int16_t>(std::max(0, width - s.x));
  if (s.y + s.height > height) s.height = static_cast<std::int16_t>(std::max(0, height - s.y));
  state.bandSize = {s.width, s.height};
}

}  // namespace

int CompositeTextBlock(int t, int p) {
  EditorState& state = CurrentEditor();
  if (state.currentImage == 0 || state.floatingRegion == 0) return 0;
  ClipSelectionToImage(state);
  const SelectionRect& s = state.selection;
  CombineTextBlock(ImageRegion{state.currentImage, s.x, s.y, 0, 0},
                   ImageRegion{state.floatingRegion, 0, 0, s.width, s.height}, t, p);
  GmemFree(state.floatingRegion);
  GmemFree(state.floatingPreview);
  state.floatingRegion = 0;
  state.floatingPreview = 0;
  return 1;
}

}  // namespace kavora
