// The program's command line: the session options and the files named.
//
//   --screen WxH       virtual screen size (default 1024x768)
//   --scale N|auto     integer zoom of the native window (1..8; auto: from the DPI)
//   --headless         no native window: framebuffer, injected input, virtual clock
//   --system 95|31     desktop style (95: with the taskbar)
//   --screenshot F.png write the screen at the first idle moment and exit 0
//   --move-memory      move unlocked global memory blocks at every message
//   --input FILE       play an input script
//   --serve            headless: keep serving peers in real time until told to end
//   --session NAME     the name peers use to join (default kavora-PID)
//   --verbose          say on standard error how the window's zoom was chosen
//   --lang ja|en       the interface's language (default ja; also KAVORA_LANG)
#pragma once

#include <string>
#include <vector>

#include "platform/user/session_options.h"

namespace win {

struct StartOptions {
  SessionOptions session;
  std::string inputScript;         // --input, empty when none
  std::string lang;                // --lang, empty: KAVORA_LANG or Japanese
  std::vector<std::string> files;  // the arguments that are not options
  bool help = false;               // --help
  bool version = false;            // --version
  bool serve = false;              // --serve
};

// false with a one-line reason in error for a bad option or value.
bool ParseStartOptions(const std::vector<std::string>& args, StartOptions& out, std::string& error);

// The usage text (several lines, ending with a newline).
std::string StartOptionsUsage(const std::string& program);

}  // namespace win
