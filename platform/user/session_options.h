// The start-up options of a session (the command line's --screen, --scale,
// --headless, --system, --move-memory, --screenshot).
#pragma once

#include <string>

namespace win {

struct SessionOptions {
  int screenWidth = 1024;
  int screenHeight = 768;
  int scale = 1;              // integer zoom of the SDL window
  bool headless = true;       // framebuffer only, injected input, virtual clock
  int system = 95;            // 95: taskbar "Shell_TrayWnd"; 31: none
  bool moveMemory = false;    // move unlocked global blocks at each dispatched message
  std::string screenshotPath; // write the screen here at first idle and end
};

}  // namespace win
