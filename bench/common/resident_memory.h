// The process's resident memory as the kernel counts it (/proc/self/status),
// and a reset of its peak so that one step's peak can be read.
#pragma once

#include <cstdint>

namespace kavora::bench {

// Resident bytes now, and the peak since start or the last reset; 0 when
// the kernel does not say.
std::uint64_t ResidentBytes();
std::uint64_t PeakResidentBytes();
// Lowers the peak to the current resident size; false when the kernel
// does not allow it.
bool ResetPeakResident();

}  // namespace kavora::bench
