#include "app/point_commands.h"

#include "app/cursor_shape.h"
#include "app/display_window.h"
#include "app/document.h"
#include "ops/point_operations.h"

namespace kavora {
namespace {

using RegionOperation = int (*)(const ImageRegion&);
using ImageOperation = int (*)(ImageBlock);

// The shared sequence of an in-place command: wait cursor, undo snapshot,
// the operation on the chosen region, the panel notice, the repaint.
int RunRegionCommand(win::HWND display, RegionOperation onSelection, ImageOperation onImage, bool notify) {
  EditorState& state = CurrentEditor();
  if (display == 0 || state.currentImage == 0) return 0;
  SetCursorShape(kCursorWait);
  TakeUndoSnapshot();
  if (state.selection.active || onImage == nullptr) {
    onSelection(CommandRegion(state));
  } else {
    onImage(state.currentImage);
  }
  if (notify) NotifyPanels();
  PaintImageView(state.displayWindow);
  return 1;
}

}  // namespace

ImageRegion CommandRegion(const EditorState& state) {
  if (state.selection.active) {
    const SelectionRect& s = state.selection;
    return ImageRegion{state.currentImage, s.x, s.y, s.width, s.height};
  }
  std::int16_t width = 0;
  std::int16_t height = 0;
  GetImageSize(state.currentImage, width, height);
  return ImageRegion{state.currentImage, 0, 0, width, height};
}

int InvertCommand(win::HWND display) { return RunRegionCommand(display, InvertRegion, nullptr, true); }
int MirrorXCommand(win::HWND display) { return RunRegionCommand(display, MirrorXRegion, MirrorXImage, false); }
int MirrorYCommand(win::HWND display) { return RunRegionCommand(display, MirrorYRegion, MirrorYImage, false); }
int GrayCommand(win::HWND display) { return RunRegionCommand(display, GrayRegion, nullptr, true); }

}  // namespace kavora
