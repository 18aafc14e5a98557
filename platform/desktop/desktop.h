// The virtual desktop: the screen framebuffer, composed from the backing
// surfaces of the visible top-level windows in z-order over the desktop
// background, the taskbar of the 95 style, and what happens when the loop
// runs idle (show the screen; the start-up screenshot).
//
// Composition redraws only the damage: the screen areas where a window
// appeared, went, moved, changed size or z-order since the last composition
// (found by comparing the visible windows with those composed last time),
// and those a drawing context on a window's surface or on the screen may
// have drawn on (every context made there marks its whole clip when it is
// made, and every one still open marks it again at each composition). Each
// damaged pixel is written once: from the topmost window covering it, or
// with the background.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/types.h"
#include "platform/user/desktop_services.h"

namespace win {

class Session;
struct DeviceContext;

class Desktop final : public DesktopServices {
 public:
  explicit Desktop(Session& session);

  // The taskbar window ("Shell_TrayWnd") in the 95 style; none in the 31 style.
  void CreateShellWindows();
  HWND Taskbar() const override { return taskbar_; }

  const Surface& Compose() override;
  Surface& ComposedScreen() override {
    Compose();
    return screen_;
  }
  void MarkDirty() override { dirty_ = true; }
  bool Dirty() const { return dirty_; }
  void DamageDrawableBy(HDC dc) override;
  void WindowListChanged() override;
  RECT WorkArea() const override;

  // Presents a changed screen; the first time, writes the start-up
  // screenshot if one was asked for and asks to quit.
  void OnIdle() override;

 private:
  // A visible top-level window with a surface, as composition sees it.
  struct ShownWindow {
    HWND hwnd = 0;
    RECT rect;                         // screen rectangle
    const Surface* surface = nullptr;  // its backing surface
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    bool operator==(const ShownWindow& other) const;
    // The screen area the surface covers.
    RECT Covered() const;
  };

  std::vector<ShownWindow> ShownWindows();
  void DamageChangesSince(const std::vector<ShownWindow>& before, const std::vector<ShownWindow>& now);
  void DamageContext(const DeviceContext& dc);
  void Damage(const RECT& screenRect);
  void ComposeDamage(const std::vector<ShownWindow>& windows);

  Session& session_;
  Surface screen_;
  HWND taskbar_ = 0;
  bool dirty_ = true;
  bool idleSeen_ = false;
  Region damage_;                      // screen areas to compose again
  std::vector<ShownWindow> composed_;  // the windows of the last composition, bottom first
  RECT unpresented_{};                 // bounds of what was composed since the last Present
};

// The desktop background colour (surface pixel).
constexpr std::uint32_t kDesktopBackground = 0x00008080;

}  // namespace win
