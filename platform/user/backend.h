// A screen backend: where time comes from, how the program waits for input,
// and where the composed virtual screen is shown. The window layer drives
// it through this interface; platform/backend/ implements it and the
// session's assembly picks one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/kernel/types.h"

namespace win {

class Backend {
 public:
  virtual ~Backend() = default;
  // Milliseconds since the session started.
  virtual DWORD Now() const = 0;
  // Takes native input that is waiting, without waiting.
  virtual void Poll() = 0;
  // Waits until input may have arrived or the deadline (a Now() value)
  // passed; false when nothing can ever arrive any more.
  virtual bool Wait(std::optional<DWORD> deadline) = 0;
  // Shows the composed screen; changed bounds what differs from the screen
  // shown last time.
  virtual void Present(const Surface& screen, const RECT& changed) = 0;
  // Shows the pointer with a system cursor shape (IDC_*, 0 for none).
  virtual void ShowCursorShape(int systemCursor) = 0;
  // Moves the native pointer (SetCursorPos).
  virtual void MovePointer(POINT screen) = 0;
  // Advances a virtual clock; false on a real-time backend.
  virtual bool AdvanceClock(DWORD ms) = 0;
  // Called by Wait on the headless backend when nothing is pending; returns
  // whether it produced something (input, clock movement).
  virtual void SetIdleHook(std::function<bool()> hook) = 0;
  // The program's icon for the native window (size x size pixels
  // 0xAARRGGBB); a backend without a native window ignores it.
  virtual void SetIcon(const std::vector<std::uint32_t>& /*pixels*/, int /*size*/) {}
  // The title of the native window; a backend without one keeps it only.
  virtual void SetTitle(const std::string& title) { title_ = title; }
  const std::string& Title() const { return title_; }
  // A descriptor Wait also wakes up for (the session link), -1 for none.
  virtual void SetWaitDescriptor(int fd) { waitDescriptor_ = fd; }

 protected:
  // Waits at most timeoutMs (negative: without limit) for the wait
  // descriptor; false when there is none.
  bool WaitForDescriptor(int timeoutMs) const;
  int waitDescriptor_ = -1;
  std::string title_;
};

}  // namespace win
