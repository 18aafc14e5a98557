// One end of a session socket: writes whole frames and cuts what arrives
// into frames. Non-blocking; a write that cannot finish within the bound
// (a peer that stops reading) closes the connection instead of hanging, and
// one read takes at most one buffer, so that a peer that floods the socket
// cannot keep the reader from its other work.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/kernel/unique_fd.h"
#include "platform/session/frame_codec.h"
#include "platform/session/frame_memory_budget.h"

namespace win::bridge {

// How long a send waits for a silent peer before it gives up.
constexpr std::chrono::milliseconds kDefaultReplyBound{5000};

class Connection {
 public:
  // With a budget, what arrived of frames not yet taken (beyond a small
  // part of its own) is charged to it, and a read that would pass it
  // closes the connection.
  Connection(UniqueFd fd, std::size_t maxPayload, std::chrono::milliseconds writeBound = kDefaultReplyBound,
             FrameMemoryBudget* budget = nullptr);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int Descriptor() const { return fd_.Get(); }
  bool Open() const { return fd_.Valid(); }
  // Closes the socket; Error() says why when a reason is given.
  void Close(const std::string& reason = {});
  const std::string& Error() const { return error_; }
  // Whether the other end closed the stream (rather than a fault here).
  bool ClosedByPeer() const { return closedByPeer_; }

  // false (and closed) when the frame cannot be written.
  bool Write(const Frame& frame);
  // Reads what is waiting, at most 64 KiB; false (and closed) at the end of
  // the stream or on a malformed frame.
  bool ReadAvailable();
  // The next whole frame that arrived.
  std::optional<Frame> NextFrame();
  // Waits until something can be read, at most timeout; false on timeout.
  bool WaitReadable(std::chrono::milliseconds timeout) const;

  std::uint32_t NextSequence() { return ++sequence_; }

 private:
  // Charges the budget for pending bytes held; false when it would pass.
  bool Charge(std::size_t pending);

  UniqueFd fd_;
  std::chrono::milliseconds writeBound_;
  FrameReader reader_;
  std::string error_;
  std::uint32_t sequence_ = 0;
  bool closedByPeer_ = false;
  FrameMemoryBudget* budget_;
  std::size_t charged_ = 0;  // what the reader holds, as the budget knows it
};

}  // namespace win::bridge
