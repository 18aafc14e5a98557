// Where threads start to pay for a row walk on this machine: the cheapest
// walk (each byte inverted, one pass, as InvertRegion does) over 24-bit
// rows of growing number, split as ParallelRows splits it under the
// default setting, and split over 1, 2, 4, 8 and every hardware thread.
//
//   walk_split [--runs N]
//     --runs N   best of N runs per entry (at least 7)
//
// Prints per size the threads ParallelRows takes and its milliseconds, then
// the milliseconds of each fixed split; the walk's own should be within
// noise of the best of them at every size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/common/best_of.h"
#include "image/parallel_rows.h"

namespace kavora::bench {
namespace {

constexpr int kWidth = 1024;

int RunsOf(int argc, char** argv) {
  int runs = 7;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(7, std::atoi(argv[i + 1]));
  return runs;
}

constexpr std::size_t kRowBytes = 3 * kWidth;

// Inverts rows [first, last) of the buffer.
void InvertRows(std::vector<std::uint8_t>& pixels, int first, int last) {
  std::uint8_t* p = pixels.data() + kRowBytes * static_cast<std::size_t>(first);
  for (std::size_t n = kRowBytes * static_cast<std::size_t>(last - first); n > 0; --n, ++p)
    *p = static_cast<std::uint8_t>(~*p);
}

// The walk over the rows as ParallelRows splits it (threads 0) or over
// that many threads.
double WalkMilliseconds(std::vector<std::uint8_t>& pixels, int rows, int threads, int runs) {
  auto band = [&](int first, int last) { InvertRows(pixels, first, last); };
  return BestOfMilliseconds(
      runs, [] {},
      [&] {
        if (threads == 0) ParallelRows(0, rows, kWidth, band);
        else ParallelRowsOn(threads, 0, rows, band);
      });
}

int Run(int argc, char** argv) {
  const int runs = RunsOf(argc, argv);
  const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::vector<int> counts = {1, 2, 4, 8, all};
  std::printf("rows of %d pixels inverted, best of %d runs, ms\n  %8s %6s %8s", kWidth, runs, "KiB", "split", "");
  for (int threads : counts) std::printf(" %7d", threads);
  std::printf("\n");
  for (int rows = 4; rows <= 8192; rows *= 2) {
    std::vector<std::uint8_t> pixels(kRowBytes * static_cast<std::size_t>(rows), 0x5A);
    std::printf("  %8zu %6d %8.4f", kRowBytes * static_cast<std::size_t>(rows) / 1024, WalkThreads(rows, kWidth),
                WalkMilliseconds(pixels, rows, 0, runs));
    for (int threads : counts) std::printf(" %7.4f", WalkMilliseconds(pixels, rows, threads, runs));
    std::printf("\n");
  }
  return 0;
}

}  // namespace
}  // namespace kavora::bench

int main(int argc, char** argv) { return kavora::bench::Run(argc, argv); }
