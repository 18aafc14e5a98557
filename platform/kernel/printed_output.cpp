/*
 * Flushes standard output first, because buffered text may fail only then, and also asks ferror,
 * which remembers a write that failed earlier.
 */
#include "platform/kernel/printed_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace win {

int ExitAfterOutput(const char* program, int code, int failed) {
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && std::ferror(stdout) == 0) return code;
  std::fprintf(stderr, "%s: cannot write the output: %s\n", program,
               flushed ? "a write failed" : std::strerror(errno));
  return code == 0 ? failed : code;
}

}  // namespace win
