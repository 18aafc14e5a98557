#include "platform/backend/backend_headless.h"

namespace win {

bool HeadlessBackend::Wait(std::optional<DWORD>) {
  // The clock never moves by itself: only the hook can make progress.
  return idleHook_ != nullptr && idleHook_();
}

}  // namespace win
