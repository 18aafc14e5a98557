/*
 * Asks the kernel for the user and process id of a socket's peer; a failed or short answer gives
 * nullopt.
 */
#include "platform/bridge/peer_credentials.h"

#include <sys/socket.h>

namespace win::bridge {

std::optional<PeerCredentials> SocketPeerCredentials(int fd) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials) {
    return std::nullopt;
  }
  return PeerCredentials{credentials.uid, credentials.pid};
}

}  // namespace win::bridge
