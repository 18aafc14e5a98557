// SDL2 is loaded when a native window is first wanted, not with the
// program: a headless run, a tool or a test that shows nothing does not
// pay for the library and the fifty it brings (sound, X11 and Wayland
// clients). The SDL_ functions the platform calls are defined here and
// forward to the library once it is loaded.
#pragma once

#include <string>

namespace win {

// Loads SDL2 on the first call; false (and the loader's reason in error)
// when it cannot be loaded. No SDL_ function may be called before this
// has returned true.
bool LoadSdlLibrary(std::string& error);

}  // namespace win
