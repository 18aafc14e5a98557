/*
 * Moves frames over a socket with send, recv and poll. Write pushes an encoded frame out whole; on
 * the way in, ReadAvailable only feeds raw bytes to reader_ and NextFrame cuts frames from them,
 * so a caller drains NextFrame after a read. A failed read, write or header ends in Close, after
 * which fd_ is -1 and reads and writes return false, though frames already buffered can still be
 * taken.
 */
#include "platform/bridge/connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace win::bridge {

Connection::Connection(int fd, std::size_t maxPayload, std::chrono::milliseconds writeBound)
    : fd_(fd), writeBound_(writeBound), reader_(maxPayload) {}

Connection::~Connection() { Close(); }

// A reason already stored is kept, so a follow-on fault cannot hide the first one.
void Connection::Close(const std::string& reason) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!reason.empty() && error_.empty()) error_ = reason;
}

bool Connection::Write(const Frame& frame) {
  if (fd_ < 0) return false;
  const std::vector<std::uint8_t> bytes = EncodeFrame(frame);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the bytes. MSG_NOSIGNAL turns a vanished peer into an EPIPE error
    // instead of a signal that would end the process.
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The bound starts afresh at each wait, so it limits one stall and not the whole frame.
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, static_cast<int>(writeBound_.count())) > 0) continue;
      Close("peer stopped reading");
      return false;
    }
    Close(std::string("write: ") + std::strerror(errno));
    return false;
  }
  return true;
}

bool Connection::ReadAvailable() {
  if (fd_ < 0) return false;
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      reader_.Append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    closedByPeer_ = n == 0;
    Close(n == 0 ? "the other end closed the connection" : std::string("read: ") + std::strerror(errno));
    return false;
  }
}

std::optional<Frame> Connection::NextFrame() {
  auto frame = reader_.Next();
  // After a bad header the start of the next frame is unknown, so the stream cannot be resumed.
  if (!frame && reader_.Failed()) Close(reader_.Error());
  return frame;
}

bool Connection::WaitReadable(std::chrono::milliseconds timeout) const {
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  for (;;) {
    const int n = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

}  // namespace win::bridge
