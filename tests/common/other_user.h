// Steps run as another user: a forked child that takes the user and group
// 65534 ("nobody") runs them and ends. Only root can do that; the tests
// that need it check IsRoot() first and inject the other user otherwise.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kavora::testing {

constexpr uid_t kOtherUser = 65534;

inline bool IsRoot() { return ::geteuid() == 0; }

// Whether step, run as kOtherUser in a child process, returned true.
inline bool AsOtherUser(const std::function<bool()>& step) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool done = ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0 && step();
    ::_exit(done ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kavora::testing
