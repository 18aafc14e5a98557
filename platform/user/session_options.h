// The start-up options of a session (the command line's --screen, --scale,
// --headless, --system, --move-memory, --screenshot, --serve, --session,
// --verbose).
#pragma once

#include <string>
#include <utility>

namespace win {

// Whether the session is reachable from other processes.
enum class SessionRole {
  Alone,  // this process only
  Host,   // listens on the session socket for peers
  Join,   // a peer of a running session: no screen of its own
};

// SessionOptions::scale when the display's DPI chooses it (--scale auto).
constexpr int kScaleFromDisplay = 0;

struct SessionOptions {
  int screenWidth = 1024;
  int screenHeight = 768;
  int scale = kScaleFromDisplay;  // integer zoom of the SDL window
  bool headless = true;           // framebuffer only, injected input, virtual clock
  int system = 95;                // 95: taskbar "Shell_TrayWnd"; 31: none
  bool moveMemory = false;        // move unlocked global blocks at each dispatched message
  std::string screenshotPath;     // write the screen here at first idle and end
  SessionRole role = SessionRole::Alone;
  std::string sessionName;     // the session to host or join; empty: from the process id
  bool realTimeClock = false;  // headless: the clock follows real time (serving peers)
  bool verbose = false;        // say on standard error how the native window was chosen
};

// The options of a program that joins the running session of that name.
inline SessionOptions JoinOptions(std::string sessionName) {
  SessionOptions options;
  options.role = SessionRole::Join;
  options.sessionName = std::move(sessionName);
  return options;
}

}  // namespace win
