#include "platform/kernel/unique_fd.h"

#include <unistd.h>

namespace win {

void UniqueFd::Reset(int fd) {
  // close() releases the descriptor even when it reports an error (EINTR
  // included), so there is nothing to retry.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

}  // namespace win
