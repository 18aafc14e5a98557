/*
 * Runs a caller's pixel work between an undo snapshot and the refresh of view and panels, all on
 * the one current editor state.
 */
#include "app/region_command_frame.h"

#include "app/cursor_shape.h"
#include "app/display_window.h"
#include "app/document.h"
#include "app/editor_state.h"
#include "app/point_commands.h"

namespace kavora {

int RunRegionCommandFrame(const RegionWork& work, const FrameSteps& steps) {
  EditorState& state = CurrentEditor();
  if (state.currentImage == 0) return 0;
  if (steps.repaintFirst) PaintImageView(state.displayWindow);
  SetCursorShape(kCursorWait);
  // Must come before the work, which changes the pixels in place; a later snapshot would hold the
  // changed image.
  TakeUndoSnapshot();
  work(CommandRegion(state));
  if (steps.order == RefreshOrder::RepaintThenNotice) PaintImageView(state.displayWindow);
  if (steps.notice) NotifyPanels();
  if (steps.order == RefreshOrder::NoticeThenRepaint) PaintImageView(state.displayWindow);
  SetCursorShape(kCursorNormal);
  return 1;
}

}  // namespace kavora
