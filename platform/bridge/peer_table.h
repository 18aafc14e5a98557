// The programs joined to the host's session and the windows they own. A
// peer's window is an ordinary window record of the host's tree, hidden,
// whose procedure forwards each message to the peer, so the host's
// FindWindow, EnumWindows and SendMessage reach it like any other window;
// the window goes with its peer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/host_peer.h"
#include "platform/kernel/types.h"
#include "platform/user/window_class.h"

namespace win {

class Session;

namespace bridge {

class PeerTable {
 public:
  explicit PeerTable(Session& session) : session_(session) {}
  ~PeerTable();
  PeerTable(const PeerTable&) = delete;
  PeerTable& operator=(const PeerTable&) = delete;

  // The new connection, with a key of its own.
  std::shared_ptr<HostPeer> Add(PeerCredentials credentials, UniqueFd fd, FrameMemoryBudget& budget,
                                DWORD connectedAt);
  std::shared_ptr<HostPeer> Find(int id) const;
  // A copy: handling a peer's frame may add or drop peers.
  std::vector<std::shared_ptr<HostPeer>> All() const;
  // The connections that have joined, and those that have not yet (the
  // longest waiting first).
  std::size_t JoinedCount() const;
  std::vector<std::shared_ptr<HostPeer>> Waiting() const;
  // The peer and its windows.
  void Drop(int id);

  // A window of the peer whose messages go to procedure; 0 when the peer
  // has as many as it may have, or no handle is free.
  HWND AddWindow(const HostPeer& peer, const std::string& className, const std::string& title, WNDPROC procedure);
  // Removes a window of the peer; false when it has no such window.
  bool RemoveWindow(const HostPeer& peer, HWND hwnd);
  bool Owns(const HostPeer& peer, HWND hwnd) const;
  // The peer whose window hwnd is; nullptr for a window of the host.
  std::shared_ptr<HostPeer> OwnerOf(HWND hwnd) const;
  // The host destroyed the window: its handle is free again after this.
  void ForgetWindow(HWND hwnd) { windows_.erase(hwnd); }
  // The process whose procedure runs for hwnd (0 for a window whose peer
  // has gone).
  int ProcessOf(HWND hwnd) const;

 private:
  void RemoveRecord(HWND hwnd);

  Session& session_;
  int nextId_ = 16;  // below: the keys of the host's own event sources
  std::map<int, std::shared_ptr<HostPeer>> peers_;
  std::map<HWND, int> windows_;  // window -> peer id
};

}  // namespace bridge
}  // namespace win
