// The host side of a session: the editor's process listens on the session
// socket, checks every peer's user, and answers peers' requests (finding
// and listing windows, sending and posting messages, owning windows whose
// procedures run in the peer, a screenshot, playing an input script).
// A connection joins with its first frame (a peer's Hello); one that stays
// silent is closed after a short time, and while the joined peers are
// limited, a silent connection never takes a real peer's place. Handling
// the frames that arrive is here; the requests are answered in
// host_requests.cpp, and a peer window's messages forwarded in
// peer_window_forwarding.cpp.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/bridge/event_set.h"
#include "platform/bridge/peer_credentials.h"
#include "platform/bridge/peer_table.h"
#include "platform/bridge/remote_plays.h"
#include "platform/kernel/unique_fd.h"
#include "platform/session/frame_memory_budget.h"
#include "platform/session/received_message.h"
#include "platform/session/reply_book.h"
#include "platform/session/reply_wait.h"
#include "platform/session/session_link.h"

namespace win {

class Session;

namespace bridge {

// How long a connection may take to send its first frame.
constexpr DWORD kDefaultIntroductionBound = 2000;

struct HostSettings {
  std::string name;              // the session name (validated)
  CredentialSource credentials;  // default: the socket's SO_PEERCRED
  std::chrono::milliseconds replyBound = kDefaultReplyBound;
  DWORD introductionBound = kDefaultIntroductionBound;  // on the session's clock
  std::size_t frameMemoryBound = kDefaultFrameMemoryBound;
  std::function<void(const std::string&)> log;  // default: standard error
};

class SessionHost : public SessionLink, private FrameService {
 public:
  // nullptr with a one-line reason when the socket cannot be made (a bad
  // name, a refused folder, a session of that name already running).
  static std::unique_ptr<SessionHost> Start(Session& session, HostSettings settings, std::string& error);
  ~SessionHost() override;

  const std::string& Name() const override { return settings_.name; }
  int WaitDescriptor() const override { return events_.Descriptor(); }
  void Serve() override;
  bool OnIdle() override;
  std::optional<DWORD> WakeTime() const override;

  const std::string& SocketPath() const { return socketPath_; }
  // Run by the procedure of a peer's window: the message to the peer.
  LRESULT Forward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  SessionHost(Session& session, HostSettings settings);

  void Log(const std::string& line) const;
  // Takes what is ready, waiting at most timeout.
  void WaitForInput(std::chrono::milliseconds timeout) override;
  // Handles every whole frame that has arrived from every peer.
  void HandleArrived(const ReplyBook::Key& awaited) override;
  void HandleFrames();
  void Accept();
  // Closes the connection that has waited longest when the waiting room
  // is full, so that silent connections never keep a real peer out.
  void MakeRoomForAConnection();
  // Closes the connections that did not introduce themselves in time.
  void CloseSilentConnections();
  // A connection's first frame joins it, unless the session is full (then
  // it is told why and closed); false when it was refused.
  bool Join(HostPeer& peer, const Frame& frame);
  void Handle(HostPeer& peer, Frame frame);
  void Reply(HostPeer& peer, std::uint32_t sequence, ReplyStatus status, const std::vector<std::uint8_t>& rest = {});

  // host_requests.cpp
  void HelloRequest(HostPeer& peer, const Frame& frame);
  void FindWindowRequest(HostPeer& peer, const Frame& frame);
  void ListWindowsRequest(HostPeer& peer, const Frame& frame);
  void WindowInfoRequest(HostPeer& peer, const Frame& frame);
  void AddWindowRequest(HostPeer& peer, const Frame& frame);
  void OwnWindowRequest(HostPeer& peer, const Frame& frame);
  void MessageRequest(HostPeer& peer, const Frame& frame);
  void ScreenshotRequest(HostPeer& peer, const Frame& frame);
  void PlayRequest(HostPeer& peer, const Frame& frame);

  Session& session_;
  HostSettings settings_;
  std::string socketPath_;
  std::string segmentFolder_;  // the session's shared objects
  UniqueFd listener_;
  EventSet events_;
  FrameMemoryBudget frameMemory_;
  PeerTable peers_;
  ReplyBook replies_;
  ReceivedMessageRunner messages_;
  RemotePlays plays_;
  HWND unanswered_ = 0;  // the peer window whose last forwarded send timed out
};

}  // namespace bridge
}  // namespace win
