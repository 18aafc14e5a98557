/*
 * Sends filter records through the region frame, after sorting a kind into panel or fixed filter.
 */
#include "app/filter_commands.h"

#include "app/region_command_frame.h"
#include "panels/custom_filter_panel.h"

namespace kavora {

int RunFilterCommand(FilterMatrix& f) {
  // The callback holds a reference, so ApplyFilter works on the caller's own record.
  return RunRegionCommandFrame([&f](const ImageRegion& region) { ApplyFilter(region, f); },
                               FrameSteps{.order = RefreshOrder::RepaintThenNotice});
}

int FilterEntry(win::HWND display, int kind) {
  if (kind == 8) return OpenCustomFilterPanel(display, 0, 0);
  std::optional<FilterMatrix> record = FixedFilterRecord(kind);
  return record ? RunFilterCommand(*record) : 0;
}

}  // namespace kavora
