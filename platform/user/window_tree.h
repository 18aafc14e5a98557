// All windows of a session: lookup by handle, the z-order of top-level
// windows (owned pop-ups always above their owner) and of each window's
// children, and the geometry between screen, window and client.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/user/window_object.h"

namespace win {

class WindowTree {
 public:
  Window* Find(HWND hwnd);
  const Window* Find(HWND hwnd) const;
  Window& Add(std::unique_ptr<Window> window);  // top of its z-order
  void Remove(HWND hwnd);

  // Top-level windows, bottom first.
  const std::vector<HWND>& TopLevel() const { return topLevel_; }
  // Raises a top-level window with its owner chain: the root owner group
  // first, then the window with the windows it owns above it. Windows
  // without WS_EX_TOPMOST stay below the topmost ones.
  void Raise(HWND hwnd);

  // The top-level window a window belongs to (itself for a top-level one).
  Window* TopLevelOf(HWND hwnd);
  // Owned windows (directly) of a top-level window.
  std::vector<HWND> OwnedBy(HWND owner) const;

  // Screen rectangle of a window.
  RECT ScreenRect(HWND hwnd) const;
  // Client rectangle in screen coordinates.
  RECT ClientScreenRect(HWND hwnd) const;
  // Offset of the client origin from the window's top-left corner.
  POINT ClientOffset(HWND hwnd) const;
  // Whether the window and all its parents are visible.
  bool ReallyVisible(HWND hwnd) const;

  void ForEach(const std::function<void(Window&)>& visit);

 private:
  std::map<HWND, std::unique_ptr<Window>> windows_;
  std::vector<HWND> topLevel_;
};

}  // namespace win
