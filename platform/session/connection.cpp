/*
 * Moves frames over a stream socket without blocking in send or recv. ReadAvailable() does one
 * successful recv, charges the budget and feeds the FrameReader; NextFrame() then takes frames out
 * and gives their charge back, so a caller should call it until it returns nothing. Every failure
 * ends in Close(), after which Open() is false and Error() holds the reason.
 */
#include "platform/session/connection.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace win::bridge {
namespace {

// Waits until fd is ready for events, at most timeout; false on timeout or
// failure.
bool WaitFor(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (n < 0 && errno == EINTR) continue;
    // A hang-up or socket error also counts as ready; the send or recv that follows then reports
    // it.
    return n > 0;
  }
}

// What a connection may hold of unfinished frames without charging the
// budget: every request but the large ones fits, so that peers holding
// the whole budget cannot keep another from joining and asking.
constexpr std::size_t kUnchargedBytes = 64 * 1024;

}  // namespace

Connection::Connection(UniqueFd fd, std::size_t maxPayload, std::chrono::milliseconds writeBound,
                       FrameMemoryBudget* budget)
    : fd_(std::move(fd)), writeBound_(writeBound), reader_(maxPayload), budget_(budget) {}

Connection::~Connection() {
  // Returns what this connection still holds to the shared budget, which must therefore outlive
  // the connection.
  if (budget_ != nullptr) budget_->Give(charged_);
}

void Connection::Close(const std::string& reason) {
  fd_.Reset();
  // The first reason wins, so a later Close() cannot hide the original cause.
  if (!reason.empty() && error_.empty()) error_ = reason;
}

bool Connection::Write(const Frame& frame) {
  if (!Open()) return false;
  const std::vector<std::uint8_t> bytes = EncodeFrame(frame);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE would
    // end the process.
    const ssize_t n = ::send(fd_.Get(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The bound applies to each wait for room, not to the whole frame, so a slow peer that keeps
      // reading is not cut off.
      if (WaitFor(fd_.Get(), POLLOUT, writeBound_)) continue;
      Close("peer stopped reading");
      return false;
    }
    Close(std::string("write: ") + std::strerror(errno));
    return false;
  }
  return true;
}

bool Connection::ReadAvailable() {
  if (!Open()) return false;
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::recv(fd_.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      const auto size = static_cast<std::size_t>(n);
      // Charged before the bytes are appended, so the reader never holds what the budget refused.
      if (!Charge(reader_.Pending() + size)) {
        Close("unfinished frames of all peers would hold more than " + std::to_string(budget_->Limit() >> 20) +
              " MiB");
        return false;
      }
      reader_.Append(buffer, size);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    // Nothing waiting is not a failure.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    closedByPeer_ = n == 0;
    Close(n == 0 ? "the other end closed the connection" : std::string("read: ") + std::strerror(errno));
    return false;
  }
}

std::optional<Frame> Connection::NextFrame() {
  auto frame = reader_.Next();
  // Pending() has just shrunk, so this can only give bytes back and its result needs no check.
  if (frame) Charge(reader_.Pending());
  if (!frame && reader_.Failed()) Close(reader_.Error());
  return frame;
}

bool Connection::Charge(std::size_t pending) {
  if (budget_ == nullptr) return true;
  // Only the part above 64 KiB is charged: 100 KiB pending charges 36 KiB, and a drop to 10 KiB
  // gives all 36 back.
  const std::size_t wanted = pending > kUnchargedBytes ? pending - kUnchargedBytes : 0;
  if (wanted > charged_ && !budget_->Take(wanted - charged_)) return false;
  if (wanted < charged_) budget_->Give(charged_ - wanted);
  charged_ = wanted;
  return true;
}

bool Connection::WaitReadable(std::chrono::milliseconds timeout) const {
  return Open() && WaitFor(fd_.Get(), POLLIN, timeout);
}

}  // namespace win::bridge
