#include "effects/gradient_command.h"

#include "app/cursor_shape.h"
#include "app/display_window.h"
#include "app/document.h"
#include "app/editor_state.h"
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
