#include "app/point_commands.h"

#include "app/region_command_frame.h"
#include "ops/point_operations.h"

namespace kavora {
namespace {

using RegionOperation = int (*)(const ImageRegion&);
using ImageOperation = int (*)(ImageBlock);

// Parameterless commands run the shared frame without its first repaint;
// a mirror without a selection has a whole-image form of its own.
int RunPointCommand(win::HWND display, RegionOperation onSelection, ImageOperation onImage, bool notify) {
  if (display == 0) return 0;
  return RunRegionCommandFrame(
      [=](const ImageRegion& region) {
        if (CurrentEditor().selection.active || onImage == nullptr) {
          onSelection(region);
        } else {
          onImage(region.image);
        }
      },
      FrameSteps{.repaintFirst = false, .notice = notify});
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

int InvertCommand(win::HWND display) { return RunPointCommand(display, InvertRegion, nullptr, true); }
int MirrorXCommand(win::HWND display) { return RunPointCommand(display, MirrorXRegion, MirrorXImage, false); }
int MirrorYCommand(win::HWND display) { return RunPointCommand(display, MirrorYRegion, MirrorYImage, false); }
int GrayCommand(win::HWND display) { return RunPointCommand(display, GrayRegion, nullptr, true); }

}  // namespace kavora
