/*
 * Grants bytes up to a limit, compared by subtraction to avoid overflow.
 */
#include "platform/session/frame_memory_budget.h"

namespace win::bridge {

bool FrameMemoryBudget::Take(std::size_t size) {
  if (size > limit_ - used_) return false;
  used_ += size;
  return true;
}

}  // namespace win::bridge
