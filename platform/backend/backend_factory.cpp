#include "platform/backend/backend_factory.h"

#include <cstdio>
#include <string>

#include "platform/backend/backend_headless.h"
#include "platform/backend/backend_sdl.h"
#include "platform/user/session.h"

namespace win {

std::unique_ptr<Backend> MakeBackend(Session& session) {
  const SessionOptions& options = session.Options();
  // A joined process has no screen of its own and serves its peers in real time.
  const bool joined = options.role == SessionRole::Join;
  if (options.headless || joined) return std::make_unique<HeadlessBackend>(options.realTimeClock || joined);
  std::string error;
  if (auto sdl = MakeSdlBackend(session, error)) return sdl;
  std::fprintf(stderr, "kavora: cannot open a window (%s); running headless\n", error.c_str());
  return std::make_unique<HeadlessBackend>();
}

}  // namespace win
