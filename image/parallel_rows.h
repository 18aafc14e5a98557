// Splits a walk over rows (or any independent units) into contiguous bands
// run on the process's worker threads (image/worker_pool.h). Only for loops
// whose rows are independent (each row reads what no other row writes), so
// the result is the same bits as one thread; every band has finished when
// the call returns.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>

#include "image/worker_pool.h"

namespace kavora {

// The thread count of every row walk. 0, the default, means one thread per
// hardware thread; 1 runs every walk on the calling thread (benchmarks and
// tests compare against it). The results are the same bits for any count.
inline std::atomic<int>& ParallelThreadSetting() {
  static std::atomic<int> setting{0};
  return setting;
}
inline void SetParallelThreadCount(int count) { ParallelThreadSetting().store(std::max(0, count)); }
// The number of threads a walk may use under the current setting.
inline int ParallelThreadCount() {
  int setting = ParallelThreadSetting().load();
  return setting > 0 ? setting : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Below this many pixels the threads cost more than they save.
inline constexpr long kParallelMinimumPixels = 1L << 16;

template <typename RowBand>
void ParallelRows(int first, int last, long pixelsPerRow, RowBand band) {
  int rows = last - first;
  if (rows <= 0) return;
  long pixels = static_cast<long>(rows) * pixelsPerRow;
  int workers =
      static_cast<int>(std::min<long>({ParallelThreadCount(), rows, std::max(1L, pixels / kParallelMinimumPixels)}));
  if (workers <= 1) {
    band(first, last);
    return;
  }
  // A few bands per thread, taken by whichever thread is free, so that a
  // thread held up elsewhere does not hold up the walk.
  constexpr int kBandsPerThread = 4;
  int step = std::max(1, (rows + kBandsPerThread * workers - 1) / (kBandsPerThread * workers));
  int bands = (rows + step - 1) / step;
  WorkerPool::Shared().Run(bands, workers, [&](int i) {
    int start = first + i * step;
    band(start, std::min(last, start + step));
  });
}

}  // namespace kavora
