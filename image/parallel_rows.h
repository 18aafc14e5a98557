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
  // Asked once: the C library reads it from a file at each call.
  static const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int setting = ParallelThreadSetting().load(std::memory_order_relaxed);
  return setting > 0 ? setting : hardware;
}

// The bytes a thread of a walk must have to cover what handing it its part
// costs: about 2 MB, which one thread inverts or mirrors in 30 to 40
// microseconds while a sleeping worker takes 25 to 50 to wake on a shared
// 15-core server (bench/walk_split: four threads beat one from about
// 1.5 MB, but by less than the noise until twice that). Below it a walk
// stays on the calling thread; above it, it takes one thread more per this
// many bytes.
inline constexpr long kParallelBytesPerThread = 2L << 20;

// The threads a walk over rows rows of pixelsPerRow 24-bit pixels is worth
// under the current setting. passes: the walk's work per pixel, counted in
// plain passes over its bytes (1 for an inversion; an operation that does
// more per pixel counts its one-thread time per pixel over the inversion's).
inline int WalkThreads(int rows, long pixelsPerRow, int passes = 1) {
  const long bytes = 3L * std::max(0, rows) * std::max(0L, pixelsPerRow) * std::max(1, passes);
  return static_cast<int>(
      std::min<long>({ParallelThreadCount(), rows, std::max(1L, bytes / kParallelBytesPerThread)}));
}

// Runs band over [first, last) on threads threads (the calling thread one
// of them), in contiguous bands, every band finished when it returns.
template <typename RowBand>
void ParallelRowsOn(int threads, int first, int last, RowBand band) {
  const int rows = last - first;
  if (rows <= 0) return;
  if (threads <= 1) {
    band(first, last);
    return;
  }
  // A few bands per thread, taken by whichever thread is free, so that a
  // thread held up elsewhere does not hold up the walk.
  constexpr int kBandsPerThread = 4;
  const int step = std::max(1, (rows + kBandsPerThread * threads - 1) / (kBandsPerThread * threads));
  const int bands = (rows + step - 1) / step;
  WorkerPool::Shared().Run(bands, threads, [&](int i) {
    const int start = first + i * step;
    band(start, std::min(last, start + step));
  });
}

// The walk on as many threads as its size is worth (WalkThreads).
template <typename RowBand>
void ParallelRows(int first, int last, long pixelsPerRow, RowBand band, int passes = 1) {
  ParallelRowsOn(WalkThreads(last - first, pixelsPerRow, passes), first, last, band);
}

}  // namespace kavora
