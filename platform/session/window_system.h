// The window system that the libraries of a process (XSHARE, HUETAB) send
// their messages through and keep their session-wide data in: the
// editor's window layer when the process has one (it installs itself
// while its session exists), otherwise the session library's own peer of
// the session that KAVORA_SESSION names, joined at the first request and
// again at a later one while it could not be. Without either, sends go
// nowhere (they answer 0) and the data is the process's own.
#pragma once

#include <cstddef>
#include <string>

#include "platform/kernel/types.h"
#include "platform/session/process_peer.h"

namespace win::bridge {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // size zeroed bytes kept under tag for every process of the session.
  virtual void* SharedSegment(const std::string& tag, std::size_t size) = 0;
};

// Puts system in place of the process's peer (nullptr: the peer again);
// the one it replaces.
WindowSystem* InstallWindowSystem(WindowSystem* system);

// A send through the process's window system; 0 when it has none.
LRESULT LibrarySend(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The same with the size bytes at buffer attached (attached_buffers.h).
LRESULT LibrarySendWithBuffer(HWND hwnd, UINT message, WPARAM wParam, void* buffer, std::size_t size);
// The session's shared object of tag; the process's own zeroed memory
// when it is in no session; nullptr when the object cannot be made.
void* LibrarySharedSegment(const std::string& tag, std::size_t size);

// A library's data of type T kept for every program of the session under
// tag (zero when the session starts); the library's own when it cannot be
// made.
template <typename T>
T& LibraryShared(const char* tag) {
  if (void* shared = LibrarySharedSegment(tag, sizeof(T))) return *static_cast<T*>(shared);
  static T own{};
  return own;
}

// The process's own peer, joined to the session of that name (empty: the
// one KAVORA_SESSION names) unless it is joined already; nullptr with a
// reason.
ProcessPeer* JoinProcessPeer(const std::string& name, std::string& error);
// The peer when joined, else nullptr.
ProcessPeer* CurrentProcessPeer();
// Leaves the session: the peer's windows are destroyed.
void LeaveProcessPeer();

}  // namespace win::bridge
