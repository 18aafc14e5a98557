// The link of a session to the other processes of the same session: the
// host side (the editor, which owns the desktop and listens for peers) or
// the joined side (a process without a screen of its own). The window
// layer asks the link wherever a window may live in another process, and
// the message loop serves it wherever it waits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/types.h"

namespace win {

// One top-level window as the whole session sees it.
struct SessionWindowInfo {
  HWND hwnd = 0;
  std::string className;
  std::string title;
  int ownerProcess = 0;  // process id of the process whose procedure runs
};

class SessionLink {
 public:
  virtual ~SessionLink() = default;

  // The session's name.
  virtual const std::string& Name() const = 0;
  // A descriptor that becomes readable when something arrived for the link;
  // the backends wait on it beside their own input.
  virtual int WaitDescriptor() const = 0;
  // Handles whatever arrived, without waiting.
  virtual void Serve() = 0;
  // Host side only: a message to a window whose procedure runs in a joined
  // process, handed to that process; 0 when it has none.
  virtual LRESULT Forward(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
  // Called when the loop has nothing to do (plays remote input scripts).
  virtual bool OnIdle() { return false; }
  // The earliest time (GetTickCount) at which OnIdle wants to run again.
  virtual std::optional<DWORD> WakeTime() const { return std::nullopt; }

  // Joined side only: windows that live elsewhere in the session. The host
  // sees every window in its own tree and answers nothing here.
  virtual bool Joined() const { return false; }
  virtual HWND FindWindow(const char* /*className*/, const char* /*title*/) { return 0; }
  virtual std::vector<SessionWindowInfo> TopLevelWindows() { return {}; }
  virtual std::optional<SessionWindowInfo> WindowInfo(HWND /*hwnd*/) { return std::nullopt; }
  virtual LRESULT Send(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
  virtual BOOL Post(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return FALSE; }
  // A handle, unique in the session, for a new window of this process; 0
  // when the session refuses.
  virtual HWND AddWindow(const std::string& /*className*/, const std::string& /*title*/) { return 0; }
  virtual void RemoveWindow(HWND /*hwnd*/) {}
  virtual void WindowTextChanged(HWND /*hwnd*/, const std::string& /*title*/) {}
};

}  // namespace win
