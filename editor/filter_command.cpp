/*
 * Hands a filter record to the shared command frame; capture by reference is enough because the
 * frame calls the work before returning.
 */
#include "editor/filter_command.h"

#include "editor/region_command_frame.h"
#include "ops/apply_filter.h"

namespace kavora {

int RunFilterCommand(FilterMatrix& f) {
  return RunRegionCommandFrame([&f](const ImageRegion& region) { ApplyFilter(region, f); },
                               FrameSteps{.order = RefreshOrder::RepaintThenNotice});
}

}  // namespace kavora
