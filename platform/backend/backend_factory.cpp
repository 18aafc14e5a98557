#include "platform/backend/backend_factory.h"

#include <cstdlib>
#include <string>

#include "platform/backend/backend_headless.h"
#include "platform/user/session.h"

#if defined(__EMSCRIPTEN__)
#include "platform/backend/backend_web.h"
#else
#include "platform/backend/backend_sdl.h"
#endif

namespace win {
#if !defined(__EMSCRIPTEN__)
namespace {

bool EnvironmentNames(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Without an X or Wayland display named, and no video driver asked for by
// name, there is no screen for the window: SDL would fall back to an
// invisible offscreen one.
bool DisplayNamed(std::string& error) {
  if (EnvironmentNames("DISPLAY") || EnvironmentNames("WAYLAND_DISPLAY") || EnvironmentNames("SDL_VIDEODRIVER")) {
    return true;
  }
  error = "DISPLAY is not set";
  return false;
}

}  // namespace
#endif

std::unique_ptr<Backend> MakeBackend(Session& session, std::string& error) {
  const SessionOptions& options = session.Options();
  // A joined process has no screen of its own and serves its peers in real time.
  const bool joined = options.role == SessionRole::Join;
  if (options.headless || joined) return std::make_unique<HeadlessBackend>(options.realTimeClock || joined);
#if defined(__EMSCRIPTEN__)
  (void)error;
  return MakeWebBackend(session);
#else
  if (DisplayNamed(error)) {
    if (auto sdl = StartSdlBackend(session, error)) return sdl;
  }
  return std::make_unique<HeadlessBackend>();
#endif
}

}  // namespace win
