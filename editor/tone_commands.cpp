/*
 * Wraps the tone operations as region work for RunRegionCommandFrame, which supplies the region,
 * the undo snapshot and the refresh, and whose result each command returns.
 */
#include "editor/tone_commands.h"

#include "editor/region_command_frame.h"
#include "ops/rgb_tone.h"
#include "ops/ysh_tone.h"
#include "ops/panel_math/apply_tone_table.h"

namespace kavora {
namespace {

using RgbOperation = int (*)(const ImageRegion&, std::int16_t, std::int16_t, std::int16_t);

// Gives nullptr for an unknown mode; the caller's lambda tests for it, so the frame still runs.
RgbOperation RgbOperationOf(int mode) {
  switch (mode) {
    case 1: return RgbAdd;
    case 2: return RgbMultiply1;
    case 3: return RgbMultiply2;
    default: return nullptr;
  }
}

}  // namespace

int RgbToneCommand(std::int16_t mode, std::int16_t red, std::int16_t green, std::int16_t blue) {
  const RgbOperation operation = RgbOperationOf(mode);
  return RunRegionCommandFrame(
      [=](const ImageRegion& region) {
        if (operation != nullptr) operation(region, red, green, blue);
      },
      FrameSteps{});
}

int YshToneCommand(std::int16_t brightness, std::int16_t saturation, std::int16_t hue) {
  // Only the order differs from the defaults: the image is repainted before the panels are told.
  return RunRegionCommandFrame([=](const ImageRegion& region) { YshTone(region, brightness, saturation, hue); },
                               FrameSteps{.order = RefreshOrder::RepaintThenNotice});
}

int ApplyToneTableCommand(const GammaTableRecord& record) {
  // Capturing record by reference is enough because the frame calls the work before it returns.
  return RunRegionCommandFrame([&record](const ImageRegion& region) { ApplyToneTable(region, record); }, FrameSteps{});
}

}  // namespace kavora
