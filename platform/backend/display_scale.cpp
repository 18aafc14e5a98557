#include "platform/backend/display_scale.h"

#include <algorithm>

namespace win {
namespace {

constexpr float kOrdinaryDpi = 96.0f;
constexpr int kMaxScale = 8;

}  // namespace

int ScaleForDisplay(float dpi, int displayWidth, int displayHeight, int screenWidth, int screenHeight) {
  if (!(dpi > 0.0f)) return 1;
  // Rounded to the nearest whole multiple of an ordinary screen's density.
  int scale = std::clamp(static_cast<int>((dpi + kOrdinaryDpi / 2) / kOrdinaryDpi), 1, kMaxScale);
  while (scale > 1 && (screenWidth * scale > displayWidth || screenHeight * scale > displayHeight)) --scale;
  return scale;
}

}  // namespace win
