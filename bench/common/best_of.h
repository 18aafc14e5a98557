// Timing of benchmark steps: the best of several runs, each after an
// untimed preparation (for example restoring the input pixels).
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace kavora::bench {

// Milliseconds of one run of run(), after prepare().
template <typename Prepare, typename Run>
double OnceMilliseconds(Prepare&& prepare, Run&& run) {
  prepare();
  auto start = std::chrono::steady_clock::now();
  run();
  auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(stop - start).count();
}

// Milliseconds of the fastest of `runs` runs of run(), each preceded by
// prepare().
template <typename Prepare, typename Run>
double BestOfMilliseconds(int runs, Prepare&& prepare, Run&& run) {
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < runs; ++i) best = std::min(best, OnceMilliseconds(prepare, run));
  return best;
}

// The fastest of `runs` runs of each of two steps, their runs taking turns,
// so that both meet the same state of a shared machine.
template <typename PrepareA, typename RunA, typename PrepareB, typename RunB>
std::pair<double, double> BestOfPairedMilliseconds(int runs, PrepareA&& prepareA, RunA&& runA, PrepareB&& prepareB,
                                                   RunB&& runB) {
  std::pair<double, double> best{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  for (int i = 0; i < runs; ++i) {
    best.first = std::min(best.first, OnceMilliseconds(prepareA, runA));
    best.second = std::min(best.second, OnceMilliseconds(prepareB, runB));
  }
  return best;
}

}  // namespace kavora::bench
