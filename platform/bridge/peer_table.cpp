/*
 * Keeps two maps in step: connections by id, and window handles by the id of the connection that
 * owns them. Adding a window puts a record into the session's window tree and an entry here, and
 * dropping a peer takes out both for its windows. Ownership checks compare ids, so a handle of
 * another peer, or of the host, is turned down.
 */
#include "platform/bridge/peer_table.h"

#include <unistd.h>

#include "platform/user/session.h"
#include "platform/user/window_object.h"
#include "platform/user/window_styles.h"

namespace win::bridge {
namespace {

constexpr std::size_t kMaxWindowsPerPeer = 256;

}  // namespace

// Takes begin() afresh each round, since Drop() erases that entry. The session must still be alive
// here, because Drop() removes window records from it.
PeerTable::~PeerTable() {
  while (!peers_.empty()) Drop(peers_.begin()->first);
}

std::shared_ptr<HostPeer> PeerTable::Add(PeerCredentials credentials, UniqueFd fd, FrameMemoryBudget& budget,
                                         DWORD connectedAt) {
  // Ids only count up, so the map's order is the order of connection; Waiting() relies on this to
  // list the oldest first.
  const int id = nextId_++;
  auto peer = std::make_shared<HostPeer>(id, credentials, std::move(fd), budget, connectedAt);
  peers_[id] = peer;
  return peer;
}

std::shared_ptr<HostPeer> PeerTable::Find(int id) const {
  auto it = peers_.find(id);
  return it != peers_.end() ? it->second : nullptr;
}

std::vector<std::shared_ptr<HostPeer>> PeerTable::All() const {
  std::vector<std::shared_ptr<HostPeer>> out;
  out.reserve(peers_.size());
  for (const auto& entry : peers_) out.push_back(entry.second);
  return out;
}

std::size_t PeerTable::JoinedCount() const {
  std::size_t count = 0;
  for (const auto& entry : peers_) {
    if (entry.second->introduced) ++count;
  }
  return count;
}

std::vector<std::shared_ptr<HostPeer>> PeerTable::Waiting() const {
  std::vector<std::shared_ptr<HostPeer>> out;
  for (const auto& entry : peers_) {
    if (!entry.second->introduced) out.push_back(entry.second);
  }
  return out;
}

void PeerTable::Drop(int id) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  for (auto w = windows_.begin(); w != windows_.end();) {
    if (w->second != id) {
      ++w;
      continue;
    }
    // Copied out first, because erase() destroys the entry that holds the handle.
    const HWND hwnd = w->first;
    w = windows_.erase(w);
    RemoveRecord(hwnd);
  }
  peers_.erase(it);
}

HWND PeerTable::AddWindow(const HostPeer& peer, const std::string& className, const std::string& title,
                          WNDPROC procedure) {
  std::size_t owned = 0;
  for (const auto& entry : windows_) owned += entry.second == peer.id ? 1 : 0;
  // A peer with 256 windows is turned down here, before a handle is allocated that would have to
  // be given back.
  if (owned >= kMaxWindowsPerPeer) return 0;
  const HWND hwnd = session_.WindowHandles().Allocate();
  if (hwnd == 0) return 0;
  auto record = std::make_unique<Window>();
  record->hwnd = hwnd;
  record->className = className;
  record->text = title;
  record->proc = procedure;
  record->style = WS_POPUP;
  session_.Windows().Add(std::move(record));
  windows_[hwnd] = peer.id;
  return hwnd;
}

bool PeerTable::RemoveWindow(const HostPeer& peer, HWND hwnd) {
  if (!Owns(peer, hwnd)) return false;
  windows_.erase(hwnd);
  RemoveRecord(hwnd);
  return true;
}

bool PeerTable::Owns(const HostPeer& peer, HWND hwnd) const {
  auto w = windows_.find(hwnd);
  return w != windows_.end() && w->second == peer.id;
}

std::shared_ptr<HostPeer> PeerTable::OwnerOf(HWND hwnd) const {
  auto w = windows_.find(hwnd);
  return w != windows_.end() ? Find(w->second) : nullptr;
}

int PeerTable::ProcessOf(HWND hwnd) const {
  auto w = windows_.find(hwnd);
  // A handle without an entry counts as the host's own.
  if (w == windows_.end()) return getpid();
  const auto peer = Find(w->second);
  return peer != nullptr ? peer->credentials.pid : 0;
}

void PeerTable::RemoveRecord(HWND hwnd) {
  session_.Windows().Remove(hwnd);
  // Released last, so the handle is not free while a record still stands under it.
  session_.WindowHandles().Release(hwnd);
}

}  // namespace win::bridge
