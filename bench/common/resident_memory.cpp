#include "bench/common/resident_memory.h"

#include <cstdio>
#include <cstring>

namespace kavora::bench {
namespace {

// The kB value of a /proc/self/status line such as "VmRSS:  1234 kB".
std::uint64_t StatusKilobytes(const char* field) {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (file == nullptr) return 0;
  char line[256];
  unsigned long long kilobytes = 0;
  std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
      std::sscanf(line + n + 1, "%llu", &kilobytes);
      break;
    }
  }
  std::fclose(file);
  return kilobytes * 1024;
}

}  // namespace

std::uint64_t ResidentBytes() { return StatusKilobytes("VmRSS"); }
std::uint64_t PeakResidentBytes() { return StatusKilobytes("VmHWM"); }

bool ResetPeakResident() {
  // Writing 5 to clear_refs resets the peak resident size (Linux 4.0+).
  std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
  if (file == nullptr) return false;
  bool ok = std::fputs("5", file) >= 0;
  return std::fclose(file) == 0 && ok;
}

}  // namespace kavora::bench
