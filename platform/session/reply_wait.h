// Waiting for the reply to a frame, the one loop of both sides of a
// session. While a process waits, what arrives for it is still handled: a
// message for one of its own windows may come first, and its handler may
// send again, so that nested sends complete. What handling and waiting for
// input mean is the waiting side's: the host serves all its peers, a joined
// program its one connection.
#pragma once

#include <chrono>
#include <optional>

#include "platform/session/connection.h"
#include "platform/session/frame_codec.h"
#include "platform/session/reply_book.h"

namespace win::bridge {

class FrameService {
 public:
  virtual ~FrameService() = default;
  // Handles the frames that have arrived; a reply goes to the book. May
  // stop right after the reply for awaited, leaving the rest for later.
  virtual void HandleArrived(const ReplyBook::Key& awaited) = 0;
  // Waits at most timeout until more arrives, and takes it in.
  virtual void WaitForInput(std::chrono::milliseconds timeout) = 0;
};

// Writes request on connection (known to the book as connectionId), with
// the connection's next sequence number, and waits for its reply, at most
// bound when there is one. nullopt when the connection closed, or when the
// bound passed (the connection is open then).
std::optional<Frame> Exchange(FrameService& service, ReplyBook& replies, int connectionId, Connection& connection,
                              Frame request, std::optional<std::chrono::milliseconds> bound);

}  // namespace win::bridge
