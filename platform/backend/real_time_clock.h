// The backends' real time: whole milliseconds on the steady clock since a
// start, the value of Backend::Now().
#pragma once

#include <chrono>

#include "platform/kernel/types.h"

namespace win {

inline DWORD MillisecondsSince(std::chrono::steady_clock::time_point start) {
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace win
