#include "effects/gradient_command.h"

#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "editor/image_view.h"
#include "editor/undo_snapshot.h"
#include "effects/gradient_region.h"

namespace kavora {

int GradientCommand(win::HWND display, int g) {
  const EditorState& state = CurrentEditor();
  if (state.currentImage == 0 || !state.selection.active) return 0;
  PaintImageView(display);
  SetCursorShape(kCursorWait);
  TakeUndoSnapshot();
  const SelectionRect& s = state.selection;
  GradientRegion(ImageRegion{state.currentImage, s.x, s.y, s.width, s.height}, g);
  PaintImageView(display);
  SetCursorShape(kCursorArrow);
  return 1;
}

}  // namespace kavora
