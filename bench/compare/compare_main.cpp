// Side-by-side timing of the project's image operations and OpenCV's
// nearest equivalents on the largest image, first with one thread on both
// sides, then with the default threads of both; then the same on two
// smaller images, to show how the cost grows with the image.
//
//   compare [--runs N] [--only NAME]
//     --runs N      best of N runs per entry (at least 7)
//     --only NAME   only the operation of that name (as the table shows it)
//
// The BMP files are written to and read from a temporary folder under
// TMPDIR (or /tmp). Prints the processor, one table per thread setting,
// the tables by image size and, last, the worst ratio (project time over
// OpenCV time) over every operation, size and thread setting.
// Exits 1 when the project's result of an operation differs between one
// thread and the default threads.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <opencv2/core.hpp>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bench/common/bench_picture.h"
#include "bench/common/best_of.h"
#include "bench/compare/operation_pairs.h"
#include "image/parallel_rows.h"

namespace kavora::bench {
namespace {

struct Options {
  int runs = 7;
  const char* only = nullptr;  // run only the operation of this name
};

struct Timing {
  std::string name;
  double projectMs = 0;
  double openCvMs = 0;
  std::uint64_t digest = 0;
  double Ratio() const { return openCvMs > 0 ? projectMs / openCvMs : 0; }
};

std::vector<Timing> TimePairs(const std::vector<OperationPair>& pairs, int runs) {
  std::vector<Timing> timings;
  for (const OperationPair& pair : pairs) {
    Timing t;
    t.name = pair.project.name;
    std::tie(t.projectMs, t.openCvMs) = BestOfPairedMilliseconds(
        runs, pair.project.prepare, pair.project.run, [] {}, pair.runOpenCv);
    // OpenCV's runs write only its own buffers and files, so the project's
    // last result is still there.
    t.digest = pair.project.digest();
    timings.push_back(t);
  }
  return timings;
}

void PrintTable(const char* title, const std::vector<Timing>& timings) {
  std::printf("%s\n", title);
  std::printf("  %-18s %12s %12s %8s\n", "operation", "project ms", "OpenCV ms", "ratio");
  for (const Timing& t : timings)
    std::printf("  %-18s %12.2f %12.2f %8.2f\n", t.name.c_str(), t.projectMs, t.openCvMs, t.Ratio());
}

// The memory bandwidth reference: one plain copy of the image's pixels.
double MemcpyMilliseconds(const Workspace& w, int runs) {
  std::size_t bytes = static_cast<std::size_t>(w.largeSource.step[0]) * static_cast<std::size_t>(w.largeSource.rows);
  cv::Mat copy(w.largeSource.size(), w.largeSource.type());
  return BestOfMilliseconds(
      runs, [] {}, [&] { std::memcpy(copy.data, w.largeSource.data, bytes); });
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0) options.runs = std::max(7, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--only") == 0) options.only = argv[i + 1];
  }
  return options;
}

struct Measured {
  int width = 0;
  int height = 0;
  std::vector<Timing> single;    // one thread
  std::vector<Timing> threaded;  // default threads
  double memcpyMs = 0;           // one plain copy of the image's pixels
};

// Times the pairs at one image size on one thread and on the default
// threads; false when the images cannot be made or no pair is left.
bool MeasureSize(int width, int height, const Options& options, Measured& m) {
  Workspace workspace(width, height);
  if (!workspace.Ready()) {
    std::fprintf(stderr, "compare: the images could not be made\n");
    return false;
  }
  std::vector<OperationPair> pairs = MakeOperationPairs(workspace);
  if (options.only != nullptr)
    std::erase_if(pairs, [&](const OperationPair& p) { return p.project.name != options.only; });
  if (pairs.empty()) {
    std::fprintf(stderr, "compare: no operation of that name\n");
    return false;
  }
  static const int openCvDefault = cv::getNumThreads();
  SetParallelThreadCount(1);
  cv::setNumThreads(1);
  m = {width, height, TimePairs(pairs, options.runs), {}};
  SetParallelThreadCount(0);
  cv::setNumThreads(openCvDefault);
  m.threaded = TimePairs(pairs, options.runs);
  m.memcpyMs = MemcpyMilliseconds(workspace, options.runs);
  return true;
}

// One row per operation: project and OpenCV milliseconds and their ratio
// at each size, then the project's nanoseconds per pixel at each size.
void PrintBySize(const char* title, const std::vector<Measured>& sizes, bool single) {
  std::printf("\n%s: project ms, OpenCV ms, ratio; project ns per pixel\n  %-18s", title, "operation");
  for (const Measured& m : sizes) {
    char size[32];
    std::snprintf(size, sizeof size, "%d x %d", m.width, m.height);
    std::printf(" %25s", size);
  }
  std::printf("   ns per pixel\n");
  for (std::size_t i = 0; i < sizes[0].single.size(); ++i) {
    std::printf("  %-18s", sizes[0].single[i].name.c_str());
    for (const Measured& m : sizes) {
      const Timing& t = single ? m.single[i] : m.threaded[i];
      std::printf(" %9.2f %9.2f %5.2f", t.projectMs, t.openCvMs, t.Ratio());
    }
    std::printf("  ");
    for (const Measured& m : sizes) {
      const Timing& t = single ? m.single[i] : m.threaded[i];
      std::printf(" %6.2f", 1e6 * t.projectMs / (static_cast<double>(m.width) * m.height));
    }
    std::printf("\n");
  }
}

// The processor's name as the kernel reports it ("unknown" without one).
std::string ProcessorName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) != 0) continue;
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
  }
  return "unknown";
}

// The worst ratio over every operation, size and thread setting.
void PrintWorst(const std::vector<Measured>& sizes) {
  const Timing* worst = nullptr;
  const Measured* where = nullptr;
  bool worstSingle = true;
  for (const Measured& m : sizes)
    for (bool single : {true, false})
      for (const Timing& t : single ? m.single : m.threaded)
        if (worst == nullptr || t.Ratio() > worst->Ratio()) {
          worst = &t;
          where = &m;
          worstSingle = single;
        }
  if (worst == nullptr) return;
  std::printf("\nworst ratio %.2f (%s, %d x %d, %s)\n", worst->Ratio(), worst->name.c_str(), where->width,
              where->height, worstSingle ? "one thread" : "default threads");
}

int Run(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  Measured largest;
  if (!MeasureSize(kLargestWidth, kLargestHeight, options, largest)) return 2;
  std::printf("processor %s, %u hardware threads\nimage %d x %d, best of %d runs\n\n", ProcessorName().c_str(),
              std::thread::hardware_concurrency(), kLargestWidth, kLargestHeight, options.runs);
  const std::vector<Timing>& single = largest.single;
  const std::vector<Timing>& threaded = largest.threaded;
  PrintTable("one thread (project 1, OpenCV 1)", single);
  char title[96];
  std::snprintf(title, sizeof title, "\ndefault threads (project %d, OpenCV %d)", ParallelThreadCount(),
                cv::getNumThreads());
  PrintTable(title, threaded);

  if (options.only == nullptr)
    std::printf("\nmemcpy of the image: %.2f ms; InvertRegion / memcpy: %.2f (one thread), %.2f (default)\n",
                largest.memcpyMs, single[0].projectMs / largest.memcpyMs, threaded[0].projectMs / largest.memcpyMs);

  std::vector<Measured> sizes(3);
  if (!MeasureSize(1024, 768, options, sizes[0]) || !MeasureSize(4096, 1280, options, sizes[1])) return 2;
  sizes[2] = largest;
  PrintBySize("by image size, one thread", sizes, true);
  PrintBySize("by image size, default threads", sizes, false);

  int status = 0;
  for (const Measured& m : sizes)
    for (std::size_t i = 0; i < m.single.size(); ++i)
      if (m.single[i].digest != m.threaded[i].digest) {
        std::printf("MISMATCH: %s at %d x %d differs between one thread and the default threads\n",
                    m.single[i].name.c_str(), m.width, m.height);
        status = 1;
      }
  PrintWorst(sizes);
  return status;
}

}  // namespace
}  // namespace kavora::bench

int main(int argc, char** argv) { return kavora::bench::Run(argc, argv); }
