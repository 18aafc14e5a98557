#include "app/region_command_frame.h"

#include "app/cursor_shape.h"
#include "app/display_window.h"
#include "app/document.h"
#include "app/editor_state.h"
#include "app/point_commands.h"

namespace kavora {

int RunRegionCommandFrame(const RegionWork& work, RefreshOrder order) {
  EditorState& state = CurrentEditor();
  if (state.currentImage == 0) return 0;
  PaintImageView(state.displayWindow);
  SetCursorShape(kCursorWait);
  TakeUndoSnapshot();
  work(CommandRegion(state));
  if (order == RefreshOrder::NoticeThenRepaint) {
    NotifyPanels();
    PaintImageView(state.displayWindow);
  } else {
    PaintImageView(state.displayWindow);
    NotifyPanels();
  }
  SetCursorShape(kCursorNormal);
  return 1;
}

}  // namespace kavora
