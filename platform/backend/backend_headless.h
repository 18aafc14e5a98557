// The headless backend: no native window. Time is a virtual clock that only
// moves when told; input comes only through the session's injection entry
// points or the idle hook.
#pragma once

#include <functional>

#include "platform/backend/backend.h"

namespace win {

class HeadlessBackend : public Backend {
 public:
  DWORD Now() const override { return now_; }
  void Poll() override {}
  bool Wait(std::optional<DWORD> deadline) override;
  void Present(const Surface&, const RECT&) override {}  // nothing to show
  void ShowCursorShape(int systemCursor) override { cursorShape_ = systemCursor; }
  void MovePointer(POINT) override {}
  bool AdvanceClock(DWORD ms) override {
    now_ += ms;
    return true;
  }
  void SetIdleHook(std::function<bool()> hook) override { idleHook_ = std::move(hook); }

  int CursorShape() const { return cursorShape_; }

 private:
  DWORD now_ = 0;
  int cursorShape_ = 0;
  std::function<bool()> idleHook_;
};

}  // namespace win
