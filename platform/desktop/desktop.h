// The virtual desktop: the screen framebuffer, composed from the backing
// surfaces of the visible top-level windows in z-order over the desktop
// background, the taskbar of the 95 style, and what happens when the loop
// runs idle (show the screen; the start-up screenshot).
#pragma once

#include <string>

#include "platform/gdi/surface.h"
#include "platform/types.h"

namespace win {

class Session;

class Desktop {
 public:
  explicit Desktop(Session& session);
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // The taskbar window ("Shell_TrayWnd") in the 95 style; none in the 31 style.
  void CreateShellWindows();
  HWND Taskbar() const { return taskbar_; }

  // Paints pending non-client areas and composes the screen.
  const Surface& Compose();
  // The composed screen to draw on directly (GetDC(0)); the next
  // composition covers what was drawn.
  Surface& ComposedScreen() {
    Compose();
    return screen_;
  }
  // Something on the screen changed.
  void MarkDirty() { dirty_ = true; }
  bool Dirty() const { return dirty_; }
  // Windows were created, destroyed, shown, hidden, activated or renamed.
  void WindowListChanged();
  // The screen without the taskbar.
  RECT WorkArea() const;

  // The loop found nothing to do: present a changed screen; the first time,
  // write the start-up screenshot if one was asked for and ask to quit.
  void OnIdle();

 private:
  Session& session_;
  Surface screen_;
  HWND taskbar_ = 0;
  bool dirty_ = true;
  bool idleSeen_ = false;
};

// The desktop background colour (surface pixel).
constexpr std::uint32_t kDesktopBackground = 0x00008080;

}  // namespace win
