// The headless backend: no native window. Time is a virtual clock that only
// moves when told, or, while the session serves peers, real time; input
// comes only through the session's injection entry points, the idle hook
// and the peers.
#pragma once

#include <chrono>
#include <functional>

#include "platform/user/backend.h"

namespace win {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(bool realTime = false) : realTime_(realTime) {}
  DWORD Now() const override;
  void Poll() override {}
  bool Wait(std::optional<DWORD> deadline) override;
  void Present(const Surface&, const RECT&) override {}  // nothing to show
  void ShowCursorShape(int systemCursor) override { cursorShape_ = systemCursor; }
  void MovePointer(POINT) override {}
  bool AdvanceClock(DWORD ms) override;
  void SetIdleHook(std::function<bool()> hook) override { idleHook_ = std::move(hook); }

  int CursorShape() const { return cursorShape_; }

 private:
  bool realTime_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  DWORD now_ = 0;
  int cursorShape_ = 0;
  std::function<bool()> idleHook_;
};

}  // namespace win
