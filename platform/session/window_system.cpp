#include "platform/session/window_system.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/session/attached_buffers.h"
#include "platform/session/session_variable.h"
#include "platform/session/shared_segments.h"

namespace win::bridge {
namespace {

WindowSystem*& Installed() {
  static WindowSystem* installed = nullptr;
  return installed;
}

std::unique_ptr<ProcessPeer>& Peer() {
  static std::unique_ptr<ProcessPeer> peer;
  return peer;
}

// Peers left from inside one of their procedures: their frames are still
// on the stack below it, so they are deleted at a later call of the
// process, once no procedure of theirs runs.
std::vector<std::unique_ptr<ProcessPeer>>& Retired() {
  static std::vector<std::unique_ptr<ProcessPeer>> retired;
  return retired;
}

void DeleteRetiredPeers() {
  std::erase_if(Retired(), [](const std::unique_ptr<ProcessPeer>& peer) { return !peer->Calling(); });
}

// Takes the peer out of use: deleted now, or left and deleted later.
void Retire(std::unique_ptr<ProcessPeer> peer) {
  if (peer == nullptr || !peer->Calling()) return;
  peer->Leave();
  Retired().push_back(std::move(peer));
}

// The peer for a library's request: joined from KAVORA_SESSION when the
// process is in no session yet.
ProcessPeer* LibraryPeer() {
  if (Peer() == nullptr && SessionVariable() != nullptr) {
    std::string ignored;
    JoinProcessPeer({}, ignored);
  }
  return Peer() != nullptr && Peer()->Connected() ? Peer().get() : nullptr;
}

}  // namespace

WindowSystem* InstallWindowSystem(WindowSystem* system) {
  WindowSystem* previous = Installed();
  Installed() = system;
  return previous;
}

LRESULT LibrarySend(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (WindowSystem* system = Installed()) return system->Send(hwnd, message, wParam, lParam);
  ProcessPeer* peer = LibraryPeer();
  if (peer == nullptr) return 0;
  const auto outcome = peer->Message(hwnd, message, wParam, lParam, false);
  return outcome && outcome->status == ReplyStatus::Done ? outcome->result : 0;
}

LRESULT LibrarySendWithBuffer(HWND hwnd, UINT message, WPARAM wParam, void* buffer, std::size_t size) {
  const ScopedMessageBuffer attached({buffer, size});
  return LibrarySend(hwnd, message, wParam, reinterpret_cast<LPARAM>(buffer));
}

void* LibrarySharedSegment(const std::string& tag, std::size_t size) {
  if (WindowSystem* system = Installed()) return system->SharedSegment(tag, size);
  if (ProcessPeer* peer = LibraryPeer()) return peer->SharedSegment(tag, size);
  static SharedSegments own;
  return own.Map({}, tag, size);
}

ProcessPeer* JoinProcessPeer(const std::string& name, std::string& error) {
  if (Peer() != nullptr && Peer()->Connected() && (name.empty() || name == Peer()->Name())) return Peer().get();
  const char* named = SessionVariable();
  const std::string chosen = !name.empty() ? name : named != nullptr ? named : std::string();
  if (chosen.empty()) {
    error = std::string("no session named (") + kSessionVariable + " is not set)";
    return nullptr;
  }
  auto peer = ProcessPeer::Join(chosen, error);
  if (peer == nullptr) return nullptr;
  Retire(std::exchange(Peer(), std::move(peer)));
  return Peer().get();
}

ProcessPeer* CurrentProcessPeer() {
  DeleteRetiredPeers();
  return Peer().get();
}

void LeaveProcessPeer() {
  DeleteRetiredPeers();
  Retire(std::move(Peer()));
}

}  // namespace win::bridge
