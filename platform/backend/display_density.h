// The density of the display the native window opens on, taken from where
// desktops put it, in this order: Xft.dpi of the X resources (what desktop
// settings daemons and xrdb set), then GDK_SCALE, then QT_SCALE_FACTOR (a
// factor over an ordinary 96 dpi screen), then the display's physical size.
#pragma once

#include <optional>
#include <string>

namespace win {

struct DisplayDensity {
  float dpi = 0;       // dots per inch; 0 when nothing told
  std::string source;  // where it came from, for --verbose
};

// What each place says; nullopt (or 0 dpi) where it says nothing.
struct DensitySources {
  std::optional<std::string> xftDpi;    // the value of Xft.dpi
  std::optional<std::string> gdkScale;  // GDK_SCALE
  std::optional<std::string> qtScale;   // QT_SCALE_FACTOR
  float physicalDpi = 0;                // from the display's size in millimetres
};

// The first place, in the order above, that gives a usable value.
DisplayDensity ChooseDisplayDensity(const DensitySources& sources);

// The places as they are now: the X resources and the physical size of
// the display named by DISPLAY (if it answers), the environment, and
// physicalDpi (the windowing library's own reading, 0 when it has none)
// before the X screen's size.
DensitySources ReadDensitySources(float physicalDpi);

}  // namespace win
