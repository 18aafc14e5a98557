#include "platform/backend/backend_headless.h"

#include <algorithm>

#include "platform/backend/real_time_clock.h"

namespace win {

DWORD HeadlessBackend::Now() const { return realTime_ ? MillisecondsSince(start_) : now_; }

bool HeadlessBackend::AdvanceClock(DWORD ms) {
  if (realTime_) return false;
  now_ += ms;
  return true;
}

bool HeadlessBackend::Wait(std::optional<DWORD> deadline) {
  if (idleHook_ != nullptr && idleHook_()) return true;
  if (!realTime_) return false;  // the clock never moves by itself
  int timeout = -1;
  if (deadline) timeout = std::max(0, static_cast<LONG>(*deadline - Now()));
  // An idle hook (an input script's wait) is asked again now and then.
  if (idleHook_ != nullptr && (timeout < 0 || timeout > 10)) timeout = 10;
  if (!WaitForDescriptor(timeout) && timeout < 0) return false;
  return true;
}

}  // namespace win
