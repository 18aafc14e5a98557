// One connection of the host's session socket: a program joined to the
// session, or one that has connected but not yet introduced itself.
#pragma once

#include <chrono>

#include "platform/bridge/peer_credentials.h"
#include "platform/kernel/types.h"
#include "platform/session/connection.h"
#include "platform/session/frame_memory_budget.h"
#include "platform/session/message_data.h"

namespace win::bridge {

// What a peer may send in one frame (a script, a file name, a buffer).
constexpr std::size_t kMaxPeerPayload = kMaxMessageBuffer + 64 * 1024;
// A peer that leaves its replies unread this long is dropped: the editor
// answers a person's input meanwhile.
constexpr std::chrono::milliseconds kPeerWriteBound{50};

struct HostPeer {
  HostPeer(int peerId, PeerCredentials peerCredentials, UniqueFd fd, FrameMemoryBudget& budget, DWORD joinTime)
      : id(peerId),
        credentials(peerCredentials),
        connection(std::move(fd), kMaxPeerPayload, kPeerWriteBound, &budget),
        connectedAt(joinTime) {}
  int id;                       // the peer's key, also in the host's event set
  PeerCredentials credentials;  // checked when it connected
  Connection connection;
  DWORD connectedAt;        // the session's clock when it connected
  bool introduced = false;  // it has sent its first frame and joined
};

}  // namespace win::bridge
