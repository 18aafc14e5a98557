/*
 * Waits with poll for the backend's extra descriptor, going on when a signal interrupts.
 */
#include "platform/user/backend.h"

#include <poll.h>

#include <cerrno>

namespace win {

bool Backend::WaitForDescriptor(int timeoutMs) const {
  if (waitDescriptor_ < 0) return false;
  pollfd p{waitDescriptor_, POLLIN, 0};
  while (::poll(&p, 1, timeoutMs) < 0 && errno == EINTR) {
  }
  // True means only that there was a descriptor to wait for; a timeout gives it too.
  return true;
}

}  // namespace win
