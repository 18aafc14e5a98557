/*
 * Looks up the mode's pattern once and lets the region frame call back for the pixel work with
 * that pattern.
 */
#include "app/dither_commands.h"

#include "editor/region_command_frame.h"
#include "ops/dither_region.h"

namespace kavora {

int DitherCommand(int mode) {
  const DitherPattern* pattern = BuiltInDitherPattern(mode);
  return RunRegionCommandFrame(
      [pattern](const ImageRegion& region) {
        if (pattern != nullptr) DitherRegion(region, *pattern);
      },
      FrameSteps{});
}

}  // namespace kavora
