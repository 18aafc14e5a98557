// One program joined to the host's session: its connection and who it is.
#pragma once

#include "platform/bridge/connection.h"
#include "platform/bridge/message_data.h"
#include "platform/bridge/peer_credentials.h"

namespace win::bridge {

// What a peer may send in one frame (a script, a file name, a buffer).
constexpr std::size_t kMaxPeerPayload = kMaxMessageBuffer + 64 * 1024;

struct HostPeer {
  HostPeer(int id, PeerCredentials credentials, Connection connection)
      : id(id), credentials(credentials), connection(std::move(connection)) {}
  int id;                       // the peer's key, also in the host's event set
  PeerCredentials credentials;  // checked when it connected
  Connection connection;
};

}  // namespace win::bridge
