// The kavora program: reads the start-up options, opens the session (a
// native window, or headless) and runs the window layer's demonstration.
#include <cstdio>
#include <string>
#include <vector>

#include "app/platform_demo.h"
#include "platform/desktop/start_options.h"
#include "platform/user/session.h"

int main(int argc, char** argv) {
  const std::string program = argc > 0 ? argv[0] : "kavora";
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  win::StartOptions options;
  std::string error;
  if (!win::ParseStartOptions(args, options, error)) {
    std::fprintf(stderr, "kavora: %s\n%s", error.c_str(), win::StartOptionsUsage(program).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(win::StartOptionsUsage(program).c_str(), stdout);
    return 0;
  }
  win::Session session(options.session);
  const std::string fileName = options.files.empty() ? std::string() : options.files.front();
  if (kavora::StartPlatformDemo(fileName) == 0) return 1;
  return kavora::RunPlatformDemo();
}
