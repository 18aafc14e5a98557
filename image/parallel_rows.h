// Splits a walk over rows (or any independent units) into contiguous bands run on worker threads. Only
// for loops whose rows are independent (each row reads what no other row
// writes), so the result is the same bits as one thread; every worker has
// finished when the call returns.
#pragma once

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace kavora {

// Below this many pixels the threads cost more than they save.
inline constexpr long kParallelMinimumPixels = 1L << 16;

template <typename RowBand>
void ParallelRows(int first, int last, long pixelsPerRow, RowBand band) {
  int rows = last - first;
  if (rows <= 0) return;
  unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  long pixels = static_cast<long>(rows) * pixelsPerRow;
  int workers = static_cast<int>(std::min<long>({hardware, rows, std::max(1L, pixels / kParallelMinimumPixels)}));
  if (workers <= 1) {
    band(first, last);
    return;
  }
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(workers - 1));
  int step = (rows + workers - 1) / workers;
  for (int start = first + step; start < last; start += step) {
    int end = std::min(last, start + step);
    try {
      threads.emplace_back([=] { band(start, end); });
    } catch (const std::system_error&) {
      band(start, end);  // no thread to be had: this band runs here
    }
  }
  band(first, std::min(last, first + step));
  for (std::thread& t : threads) t.join();
}

}  // namespace kavora
