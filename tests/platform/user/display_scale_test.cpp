// --scale auto: the zoom from the display's density, limited by its size.
#include "platform/backend/display_scale.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(DisplayScaleTest, DensityChoosesAndTheDisplaySizeLimits) {
  const struct {
    float dpi;
    int displayWidth, displayHeight;
    int screenWidth, screenHeight;
    int scale;
  } cases[] = {
      {96, 1920, 1080, 1024, 768, 1},                                           // an ordinary screen
      {0, 3840, 2160, 1024, 768, 1},                                            // density unknown
      {-1, 3840, 2160, 1024, 768, 1},      {143.9f, 3840, 2160, 1024, 768, 1},  // just below HiDPI
      {144, 3840, 2160, 1024, 768, 2},                                          // HiDPI
      {192, 3840, 2160, 1024, 768, 2},     {240, 3840, 2160, 1024, 768, 2},     // 3 would not fit 2160 rows
      {240, 3840, 2400, 1024, 768, 3},     {192, 2560, 1440, 1024, 768, 1},     // 2 would not fit 1440 rows
      {192, 2560, 1600, 1024, 768, 2},                                          // exactly fits
      {192, 2047, 1600, 1024, 768, 1},                                          // one column short
      {2000, 100000, 100000, 320, 200, 8},                                      // never above 8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleForDisplay(c.dpi, c.displayWidth, c.displayHeight, c.screenWidth, c.screenHeight), c.scale)
        << c.dpi << " dpi on " << c.displayWidth << "x" << c.displayHeight;
  }
}

}  // namespace
}  // namespace win
