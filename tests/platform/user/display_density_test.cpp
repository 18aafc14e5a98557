// Where --scale auto takes the display's density from: the first place in
// the order Xft.dpi, GDK_SCALE, QT_SCALE_FACTOR, physical size that gives a
// usable value.
#include "platform/backend/display_density.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(DisplayDensityTest, TheFirstPlaceWithAUsableValueWins) {
  using Text = std::optional<std::string>;
  const struct {
    Text xft, gdk, qt;
    float physical;
    float dpi;
    const char* source;
  } cases[] = {
      {"192", "1", "1", 96, 192, "Xft.dpi of the X resources"},
      {" 144.5 ", {}, {}, 0, 144.5f, "Xft.dpi of the X resources"},
      {"96", "2", {}, 192, 96, "Xft.dpi of the X resources"},  // an ordinary desktop setting counts too
      {"0", "2", {}, 0, 192, "GDK_SCALE"},                     // unusable values are passed over
      {"lots", "2", {}, 0, 192, "GDK_SCALE"},
      {"192dpi", {}, "1.5", 0, 144, "QT_SCALE_FACTOR"},
      {{}, "-2", "2", 0, 192, "QT_SCALE_FACTOR"},
      {{}, "", "", 120, 120, "the display's physical size"},
      {{}, {}, {}, 0, 0, ""},
  };
  for (const auto& c : cases) {
    const DisplayDensity density = ChooseDisplayDensity({c.xft, c.gdk, c.qt, c.physical});
    EXPECT_FLOAT_EQ(density.dpi, c.dpi) << c.xft.value_or("-") << " " << c.gdk.value_or("-");
    EXPECT_EQ(density.source, c.source) << c.xft.value_or("-") << " " << c.gdk.value_or("-");
  }
}

}  // namespace
}  // namespace win
