/*
 * Fills the selection with a ramp through the shared command frame; the selection check matters
 * because the frame would otherwise take the whole image.
 */
#include "effects/gradient_command.h"

#include "editor/editor_state.h"
#include "editor/region_command_frame.h"
#include "ops/composite/gradient_region.h"

namespace kavora {

int GradientCommand(int g) {
  if (!CurrentEditor().selection.active) return 0;
  return RunRegionCommandFrame([g](const ImageRegion& region) { GradientRegion(region, g); },
                               FrameSteps{.notice = false});
}

}  // namespace kavora
