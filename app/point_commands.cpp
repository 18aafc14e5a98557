#include "app/point_commands.h"

#include "editor/editor_state.h"
#include "editor/region_command_frame.h"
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

int InvertCommand(win::HWND display) { return RunPointCommand(display, InvertRegion, nullptr, true); }
int MirrorXCommand(win::HWND display) { return RunPointCommand(display, MirrorXRegion, MirrorXImage, false); }
int MirrorYCommand(win::HWND display) { return RunPointCommand(display, MirrorYRegion, MirrorYImage, false); }
int GrayCommand(win::HWND display) { return RunPointCommand(display, GrayRegion, nullptr, true); }

}  // namespace kavora
