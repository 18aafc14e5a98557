/*
 * Runs a caller's pixel work between the undo snapshot and the refresh steps, calling it before
 * returning.
 */
#include "editor/region_command_frame.h"

#include "editor/command_region.h"
#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "editor/image_view.h"
#include "editor/panel_notice.h"
#include "editor/undo_snapshot.h"

namespace kavora {

int RunRegionCommandFrame(const RegionWork& work, const FrameSteps& steps) {
  EditorState& state = CurrentEditor();
  if (state.currentImage == 0) return 0;
  if (steps.repaintFirst) PaintImageView(state.displayWindow);
  // Lives until the function returns, so the wait cursor also covers the notice and the repaint.
  const WaitCursor wait;
  // Must precede work, which overwrites the pixels being saved.
  TakeUndoSnapshot();
  work(CommandRegion(state));
  if (steps.order == RefreshOrder::RepaintThenNotice) PaintImageView(state.displayWindow);
  if (steps.notice) NotifyPanels();
  if (steps.order == RefreshOrder::NoticeThenRepaint) PaintImageView(state.displayWindow);
  return 1;
}

}  // namespace kavora
