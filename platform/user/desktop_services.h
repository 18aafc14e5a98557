// What the window layer asks of the desktop above it (the composed screen,
// the taskbar, the work area; platform/desktop/desktop.h implements it and
// the session's assembly puts it in place), so that windows, painting and
// the loop reach the desktop without depending on it.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/types.h"

namespace win {

class DesktopServices {
 public:
  DesktopServices() = default;
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // Paints pending non-client areas and composes the damaged screen areas.
  virtual const Surface& Compose() = 0;
  // The composed screen to draw on directly (GetDC(0)); the next
  // composition covers what was drawn.
  virtual Surface& ComposedScreen() = 0;
  // Something on the screen changed: the next idle moment composes.
  virtual void MarkDirty() = 0;
  // A drawing context on a top-level window's surface or on the screen was
  // made: what its clip covers on the screen is damaged.
  virtual void DamageDrawableBy(HDC dc) = 0;
  // Windows were created, destroyed, shown, hidden, activated or renamed.
  virtual void WindowListChanged() = 0;
  // The screen without the taskbar.
  virtual RECT WorkArea() const = 0;
  // The taskbar window ("Shell_TrayWnd") in the 95 style; 0 in the 31 style.
  virtual HWND Taskbar() const = 0;
  // The loop found nothing to do.
  virtual void OnIdle() = 0;

 protected:
  ~DesktopServices() = default;
};

}  // namespace win
