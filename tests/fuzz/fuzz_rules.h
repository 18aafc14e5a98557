// What every fuzz target shares: a broken rule aborts, so that the fuzzer
// and the replay runner both report it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Require(bool condition, const char* target, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s fuzz target: broken rule: %s\n", target, what);
  std::abort();
}

}  // namespace fuzz
