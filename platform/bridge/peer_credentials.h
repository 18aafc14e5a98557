// Who is at the other end of a session socket: the kernel's peer
// credentials (SO_PEERCRED). Tests may put another source in its place to
// play a peer of another user.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>

namespace win::bridge {

struct PeerCredentials {
  uid_t uid = 0;
  pid_t pid = 0;
};

using CredentialSource = std::function<std::optional<PeerCredentials>(int fd)>;

// The credentials the kernel recorded for a connected Unix socket.
std::optional<PeerCredentials> SocketPeerCredentials(int fd);

}  // namespace win::bridge
