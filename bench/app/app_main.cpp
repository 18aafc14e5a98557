// Timings of the editor on the headless backend with the largest image:
//
//   app [--runs N]     best of N runs per step (at least 7)
//   app --drag         only the window drags
//
// Prints start to idle, a PaintImageView of a 1024 x 768 view, one scroll
// step, the drag preview step of a 512 x 512 floating region, the peak
// resident memory during the natural filter on the whole image, and 400
// moves dragging a window by its caption on a 1024 x 768 and an
// 8192 x 8192 screen (best of 3).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/app/editor_timings.h"
#include "bench/app/window_drag.h"
#include "bench/common/bench_picture.h"
#include "image/bmp_file.h"
#include "image/memory_guard.h"

namespace kavora::bench {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

int ParseRuns(int argc, char** argv) {
  int runs = 7;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(7, std::atoi(argv[i + 1]));
  return runs;
}

// Writes the largest picture as a BMP file in a fresh temporary folder.
std::string WriteLargestPicture(std::filesystem::path& folder) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kavora-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  folder = pattern;
  std::string file = (folder / "largest.bmp").string();
  ImageBlock picture = MakeBenchPicture(kLargestWidth, kLargestHeight);
  int written = picture != 0 ? WriteBmpFile(file.c_str(), picture) : 0;
  GmemFree(picture);
  return written == 1 ? file : std::string();
}

// The window drag on a small and on the largest screen; false when the
// window could not be dragged.
bool PrintWindowDrags() {
  constexpr int kMoves = 400;
  constexpr int kDragRuns = 3;
  const int screens[][2] = {{1024, 768}, {8192, 8192}};
  for (const auto& screen : screens) {
    double best = -1;
    for (int run = 0; run < kDragRuns; ++run) {
      double ms = WindowDragMilliseconds(screen[0], screen[1], kMoves);
      if (ms < 0) {
        std::fprintf(stderr, "app: the debug log window could not be dragged on a %d x %d screen\n", screen[0],
                     screen[1]);
        return false;
      }
      if (best < 0 || ms < best) best = ms;
    }
    std::printf("  window drag, %d moves, %d x %d  %8.2f ms\n", kMoves, screen[0], screen[1], best);
  }
  return true;
}

int Run(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--drag") == 0) return PrintWindowDrags() ? 0 : 2;
  int runs = ParseRuns(argc, argv);
  std::filesystem::path folder;
  std::string file = WriteLargestPicture(folder);
  if (file.empty()) {
    std::fprintf(stderr, "app: the picture could not be written\n");
    return 2;
  }
  std::printf("headless, image %d x %d, best of %d runs\n", kLargestWidth, kLargestHeight, runs);
  StartTimings start = StartToIdleMilliseconds(runs);
  std::printf("  start to idle, first           %8.2f ms\n", start.firstMs);
  std::printf("  start to idle, best            %8.2f ms\n", start.bestMs);
  ViewTimings t;
  bool ok = TimeImageView(file, 1024, 768, runs, t);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (!ok) {
    std::fprintf(stderr, "app: the image could not be shown in a 1024 x 768 view\n");
    return 2;
  }
  double imageBytes = 54.0 + 3.0 * kLargestWidth * kLargestHeight;
  std::printf("  PaintImageView %d x %d     %8.2f ms\n", t.viewWidth, t.viewHeight, t.paintMs);
  std::printf("  scroll step (one line)         %8.2f ms\n", t.scrollStepMs);
  std::printf("  drag preview step 512 x 512    %8.2f ms\n", t.dragStepMs);
  std::printf("  natural filter command         %8.2f ms\n", t.filterMs);
  const auto before = static_cast<double>(t.residentBeforeFilter);
  const auto peak = static_cast<double>(t.peakDuringFilter);
  std::printf("  resident before the filter     %8.1f MB (%.2f x the image)\n", before / kMegabyte,
              before / imageBytes);
  if (t.peakDuringFilter != 0) {
    std::printf("  peak resident during filter    %8.1f MB (%.2f x the image, +%.1f MB)\n", peak / kMegabyte,
                peak / imageBytes, (peak - before) / kMegabyte);
  } else {
    std::printf("  peak resident during filter    unknown (the kernel does not reset the peak)\n");
  }
  return PrintWindowDrags() ? 0 : 2;
}

}  // namespace
}  // namespace kavora::bench

int main(int argc, char** argv) { return kavora::bench::Run(argc, argv); }
