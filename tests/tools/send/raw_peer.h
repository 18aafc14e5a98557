// A connection to a session socket that speaks the frame format by hand,
// for the tests that play a misbehaving peer. Every wait runs a step (the
// in-process host's loop, or nothing when the host is another process) and
// is bounded in real time.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/session/frame_codec.h"
#include "platform/session/wire_message.h"

namespace bridge_test {

// Frame bytes as a peer writes them.
inline std::vector<std::uint8_t> FrameBytes(win::bridge::FrameType type, std::vector<std::uint8_t> payload,
                                            std::uint32_t sequence = 1) {
  return win::bridge::EncodeFrame({type, sequence, std::move(payload)});
}

// count sends of the message, one after the other, as one stream.
inline std::vector<std::uint8_t> SendFlood(const win::bridge::WireMessage& message, int count) {
  const std::vector<std::uint8_t> send = FrameBytes(win::bridge::FrameType::Send, win::bridge::EncodeMessage(message));
  std::vector<std::uint8_t> flood;
  for (int i = 0; i < count; ++i) flood.insert(flood.end(), send.begin(), send.end());
  return flood;
}

// A raw connection to the socket at the path; -1 when it cannot connect.
inline int ConnectRaw(const std::filesystem::path& socketPath) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socketPath.c_str());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

class RawPeer {
 public:
  using Step = std::function<void()>;

  explicit RawPeer(const std::filesystem::path& socketPath) : fd_(ConnectRaw(socketPath)) {}
  ~RawPeer() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool Connected() const { return fd_ >= 0; }

  // Writes the bytes, running step while the socket is full; false when
  // the host closed the connection (or the bound passed).
  bool Write(const std::vector<std::uint8_t>& bytes, const Step& step) {
    std::size_t done = 0;
    const auto end = std::chrono::steady_clock::now() + kBound;
    while (done < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        // What the host answers meanwhile is read, so that it never waits
        // for this peer to read.
        Drain();
      } else if (n < 0 && (errno == EAGAIN || errno == EINTR) && std::chrono::steady_clock::now() < end) {
        Drain();
        Idle(step);
      } else {
        return false;
      }
    }
    return true;
  }

  // The next frame from the host; nullopt when the host closed the
  // connection first (or the bound passed).
  std::optional<win::bridge::Frame> Read(const Step& step) {
    const auto end = std::chrono::steady_clock::now() + kBound;
    for (;;) {
      const bool open = Drain();
      if (auto frame = reader_.Next()) return frame;
      if (!open || std::chrono::steady_clock::now() > end) return std::nullopt;
      Idle(step);
    }
  }

  // Reads what the host sent (keeping it); false once the host has closed.
  bool Drain() {
    std::uint8_t bytes[65536];
    for (;;) {
      const ssize_t n = ::recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
      if (n > 0) {
        reader_.Append(bytes, static_cast<std::size_t>(n));
        continue;
      }
      return n < 0 && (errno == EAGAIN || errno == EINTR);
    }
  }

  // A window of this peer, as the host gives it; 0 when refused.
  win::HWND AddWindow(const std::string& className, const Step& step) {
    if (!Write(FrameBytes(win::bridge::FrameType::AddWindow,
                          win::bridge::PayloadWriter().String(className).String("").Take()),
               step)) {
      return 0;
    }
    const auto reply = Read(step);
    if (!reply) return 0;
    win::bridge::PayloadReader in(reply->payload);
    const bool done = in.U8() == static_cast<std::uint8_t>(win::bridge::ReplyStatus::Done);
    const win::HWND hwnd = in.Handle();
    return done && in.Finished() ? hwnd : 0;
  }

  // Reads frames until count replies have come; false when the host
  // closed the connection first (or the bound passed).
  bool ReadReplies(int count, const Step& step) {
    for (int replies = 0; replies < count;) {
      const auto frame = Read(step);
      if (!frame) return false;
      if (frame->type == win::bridge::FrameType::Reply) ++replies;
    }
    return true;
  }

  // Whether the host closes the connection, running step until it does
  // (within the bound).
  bool ClosedByHost(const Step& step) {
    const auto end = std::chrono::steady_clock::now() + kBound;
    while (Drain()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Idle(step);
    }
    return true;
  }

 private:
  static constexpr std::chrono::seconds kBound{10};

  static void Idle(const Step& step) {
    if (step) step();
    std::this_thread::yield();
  }

  int fd_;
  win::bridge::FrameReader reader_{64 * 1024 * 1024};
};

}  // namespace bridge_test
