// A small demonstration of the window layer, run by the kavora program until
// the editor's own shell takes its place: a main window with a Japanese menu
// bar, a child window that draws its colour and a blinking mark, a pop-up
// menu on the right button, and a message box.
#pragma once

#include <string>

#include "platform/types.h"

namespace kavora {

// Command ids of the demonstration's menus.
enum DemoCommand : unsigned {
  kDemoCommandAbout = 12,
  kDemoCommandRed = 31,
  kDemoCommandGreen = 32,
  kDemoCommandBlue = 33,
  kDemoCommandExit = 99,
};

// Creates the windows (the file name, when given, is shown in the child).
// Returns the main window, or 0 when it could not be created.
win::HWND StartPlatformDemo(const std::string& fileName);

// Runs the message loop until the main window is gone; the quit code.
int RunPlatformDemo();

}  // namespace kavora
