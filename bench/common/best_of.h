// Timing of one benchmark step: the best of several runs, each after an
// untimed preparation (for example restoring the input pixels).
#pragma once

#include <chrono>
#include <limits>

namespace kavora::bench {

// Milliseconds of the fastest of `runs` runs of run(), each preceded by
// prepare().
template <typename Prepare, typename Run>
double BestOfMilliseconds(int runs, Prepare&& prepare, Run&& run) {
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < runs; ++i) {
    prepare();
    auto start = std::chrono::steady_clock::now();
    run();
    auto stop = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(stop - start).count();
    if (ms < best) best = ms;
  }
  return best;
}

}  // namespace kavora::bench
