// The window layer as the session library sees it: the window system that
// the libraries of the process send through while a session exists (with
// the session's shared segments), and the windows whose messages a joined
// session's host forwards here.
#pragma once

#include "platform/session/joined_client.h"
#include "platform/session/shared_segments.h"
#include "platform/session/window_system.h"

namespace win {

class Session;

class LayerWindowSystem : public bridge::WindowSystem, public bridge::LocalWindows {
 public:
  explicit LayerWindowSystem(Session& session) : session_(session) {}

  LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void* SharedSegment(const std::string& tag, std::size_t size) override;

  bool Owns(HWND hwnd) const override;
  LRESULT Call(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Without its session a joined program has nothing left to do.
  void SessionEnded() override;

 private:
  Session& session_;
  bridge::SharedSegments segments_;
};

}  // namespace win
