// Allocates 16-bit window handles from one range, so that several processes
// of a session can each own a disjoint range and handles stay unique in the
// whole session. Freed handles are reused only after the range is used up.
#pragma once

#include <set>

#include "platform/kernel/types.h"

namespace win {

class HandleAllocator {
 public:
  // Handles first..last inclusive; first must be at least 1.
  HandleAllocator(HANDLE first, HANDLE last);

  // 0 when every handle of the range is in use.
  HANDLE Allocate();
  void Release(HANDLE handle);
  bool InUse(HANDLE handle) const { return used_.contains(handle); }
  HANDLE First() const { return first_; }
  HANDLE Last() const { return last_; }

 private:
  HANDLE first_;
  HANDLE last_;
  HANDLE next_;
  std::set<HANDLE> used_;
};

}  // namespace win
