// The whole-number zoom of the native window when the command line leaves
// it to the display (--scale auto): 1 on an ordinary screen of about 96
// dots per inch, 2 from 144 (a HiDPI screen), 3 from 240 and so on, but
// never so large that the zoomed virtual screen would not fit the
// display's usable area.
#pragma once

namespace win {

// dpi: the display's dots per inch (0 or less when unknown, giving 1);
// display: the usable area in native pixels; screen: the virtual screen.
int ScaleForDisplay(float dpi, int displayWidth, int displayHeight, int screenWidth, int screenHeight);

}  // namespace win
