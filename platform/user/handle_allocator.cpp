/*
 * Hands out handles by stepping next_ round the range and skipping those in use. A zero first
 * becomes 1, which keeps "none" out of the range.
 */
#include "platform/user/handle_allocator.h"

namespace win {

HandleAllocator::HandleAllocator(HANDLE first, HANDLE last)
    : first_(first == 0 ? 1 : first), last_(last < first_ ? first_ : last), next_(first_) {}

HANDLE HandleAllocator::Allocate() {
  const unsigned count = static_cast<unsigned>(last_ - first_) + 1;
  for (unsigned tried = 0; tried < count; ++tried) {
    const HANDLE candidate = next_;
    // In the range 1 to 3, the search goes on at 1 after 3.
    next_ = next_ == last_ ? first_ : static_cast<HANDLE>(next_ + 1);
    if (!used_.contains(candidate)) {
      used_.insert(candidate);
      return candidate;
    }
  }
  return 0;
}

void HandleAllocator::Release(HANDLE handle) { used_.erase(handle); }

}  // namespace win
