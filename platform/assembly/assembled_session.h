// The session as a program or a test uses it: the window-system state of
// platform/user/session.h with the parts of the layers above it put in
// place, in the order they rely on: the backend the options name (or the
// one given), the desktop on it, the system classes and controls, the
// modal message box, the link the role asks for (the host of
// platform/bridge/ or the joined client of platform/session/), and the
// shell's windows unless the session joins another. Ending it takes them
// down in the reverse order, the windows first.
//
//   win::AssembledSession session;        // headless 1024x768, 95 style
//   session.InjectMouseButton(win::MouseButton::Left, true, 10, 10);
//   session.PumpUntilIdle();
//   session.AdvanceClock(300);            // due timers fire in order
#pragma once

#include <memory>

#include "platform/user/session.h"

namespace win {

class Desktop;
class StartedPrograms;

class AssembledSession : public Session {
 public:
  // A session on the backend the options name; with a backend given (tests
  // of backends), on that one.
  explicit AssembledSession(const SessionOptions& options = {}, std::unique_ptr<Backend> backend = nullptr);
  ~AssembledSession();

 private:
  // The parts above the window layer, owned here: the backend and the
  // desktop lent to it, the started programs current for the process room.
  std::unique_ptr<StartedPrograms> ownPrograms_;
  std::unique_ptr<Backend> ownBackend_;
  std::unique_ptr<Desktop> ownDesktop_;
};

}  // namespace win
