// The host side of a session: the editor's process listens on the session
// socket, checks every peer's user, and answers peers' requests (finding
// and listing windows, sending and posting messages, owning windows whose
// procedures run in the peer, a screenshot, playing an input script).
// A peer's window is an ordinary window record of the host's tree, hidden,
// whose procedure forwards each message to the peer and waits for its
// answer, so the host's FindWindow, EnumWindows and SendMessage reach it
// like any other window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/bridge/connection.h"
#include "platform/bridge/peer_credentials.h"
#include "platform/bridge/reply_book.h"
#include "platform/user/session_link.h"

namespace win {

class Session;

namespace bridge {

struct HostSettings {
  std::string name;              // the session name (validated)
  CredentialSource credentials;  // default: the socket's SO_PEERCRED
  std::chrono::milliseconds replyBound = kDefaultReplyBound;
  std::function<void(const std::string&)> log;  // default: standard error
};

class SessionHost : public SessionLink {
 public:
  // nullptr with a one-line reason when the socket cannot be made (a bad
  // name, a refused folder, a session of that name already running).
  static std::unique_ptr<SessionHost> Start(Session& session, HostSettings settings, std::string& error);
  ~SessionHost() override;

  const std::string& Name() const override { return settings_.name; }
  int WaitDescriptor() const override { return epoll_; }
  void Serve() override;
  bool OnIdle() override;
  std::optional<DWORD> WakeTime() const override;

  const std::string& SocketPath() const { return socketPath_; }
  // Run by the procedure of a peer's window: the message to the peer.
  LRESULT Forward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Peer;
  struct RemotePlay;
  SessionHost(Session& session, HostSettings settings);

  void Log(const std::string& line) const;
  // Takes what is ready, waiting at most timeout.
  void Pump(std::chrono::milliseconds timeout);
  void Accept();
  // Handles every whole frame that has arrived from every peer.
  void HandleFrames();
  void Handle(Peer& peer, Frame frame);
  void DropPeer(int id);
  void Reply(Peer& peer, std::uint32_t sequence, ReplyStatus status, std::vector<std::uint8_t> rest = {});

  void FindWindowRequest(Peer& peer, const Frame& frame);
  void ListWindowsRequest(Peer& peer, const Frame& frame);
  void WindowInfoRequest(Peer& peer, const Frame& frame);
  void AddWindowRequest(Peer& peer, const Frame& frame);
  void OwnWindowRequest(Peer& peer, const Frame& frame);
  void MessageRequest(Peer& peer, const Frame& frame);
  void ScreenshotRequest(Peer& peer, const Frame& frame);
  void PlayRequest(Peer& peer, const Frame& frame);
  int ProcessOf(HWND hwnd) const;

  Session& session_;
  HostSettings settings_;
  std::string socketPath_;
  std::string segmentFolder_;  // the session's shared objects
  int listener_ = -1;
  int epoll_ = -1;
  int nextPeerId_ = 16;
  std::map<int, std::shared_ptr<Peer>> peers_;
  std::map<HWND, int> peerWindows_;  // window -> peer id
  ReplyBook replies_;
  std::deque<std::unique_ptr<RemotePlay>> plays_;
  HWND unanswered_ = 0;  // the peer window whose last forwarded send timed out
};

}  // namespace bridge
}  // namespace win
