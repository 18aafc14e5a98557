/*
 * Merges the floating text block into the current image and then gives the block up, whatever
 * CombineTextBlock returned, so one block can be combined only once.
 */
#include "effects/composite_text_block.h"

#include "editor/editor_state.h"
#include "editor/floating_region.h"
#include "ops/composite/combine_text_region.h"
#include "image/image_block.h"

namespace kavora {

int CompositeTextBlock(int t, int p) {
  EditorState& state = CurrentEditor();
  if (state.currentImage == 0 || state.floatingRegion == 0) return 0;
  // Must come before the regions are built, since they take the selection's origin and size.
  ClipSelectionToImage(state);
  const SelectionRect& s = state.selection;
  CombineTextBlock(ImageRegion{state.currentImage, s.x, s.y, 0, 0},
                   ImageRegion{state.floatingRegion, 0, 0, s.width, s.height}, t, p);
  FreeFloatingRegion(state);
  return 1;
}

}  // namespace kavora
