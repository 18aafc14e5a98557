// Side-by-side timing of the project's image operations and OpenCV's
// nearest equivalents on the largest image, first with one thread on both
// sides, then with the default threads of both.
//
//   compare [--runs N] [--only NAME]
//     --runs N      best of N runs per entry (at least 7)
//     --only NAME   only the operation of that name (as the table shows it)
//
// Prints one table per thread setting and, last, the worst ratio (project
// time over OpenCV time) over both tables. Exits 1 when the project's result
// of an operation differs between one thread and the default threads.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bench/common/bench_picture.h"
#include "bench/common/best_of.h"
#include "bench/compare/operation_pairs.h"
#include "image/parallel_rows.h"

namespace kavora::bench {
namespace {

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
    t.name = pair.name;
    t.projectMs = BestOfMilliseconds(runs, pair.prepareProject, pair.runProject);
    t.digest = pair.projectDigest();
    t.openCvMs = BestOfMilliseconds(
        runs, [] {}, pair.runOpenCv);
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
double MemcpyMilliseconds(Workspace& w, int runs) {
  std::size_t bytes = static_cast<std::size_t>(w.largeSource.step[0]) * static_cast<std::size_t>(w.largeSource.rows);
  cv::Mat copy(w.largeSource.size(), w.largeSource.type());
  return BestOfMilliseconds(
      runs, [] {}, [&] { std::memcpy(copy.data, w.largeSource.data, bytes); });
}

struct Options {
  int runs = 7;
  const char* only = nullptr;  // run only the operation of this name
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0) options.runs = std::max(7, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--only") == 0) options.only = argv[i + 1];
  }
  return options;
}

int Run(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  int runs = options.runs;
  Workspace workspace;
  if (!workspace.Ready()) {
    std::fprintf(stderr, "compare: the images could not be made\n");
    return 2;
  }
  std::vector<OperationPair> pairs = MakeOperationPairs(workspace);
  if (options.only != nullptr) std::erase_if(pairs, [&](const OperationPair& p) { return p.name != options.only; });
  if (pairs.empty()) {
    std::fprintf(stderr, "compare: no operation of that name\n");
    return 2;
  }
  std::printf("image %d x %d, best of %d runs\n\n", kLargestWidth, kLargestHeight, runs);

  int openCvDefault = cv::getNumThreads();
  SetParallelThreadCount(1);
  cv::setNumThreads(1);
  std::vector<Timing> single = TimePairs(pairs, runs);
  PrintTable("one thread (project 1, OpenCV 1)", single);

  SetParallelThreadCount(0);
  cv::setNumThreads(openCvDefault);
  std::vector<Timing> threaded = TimePairs(pairs, runs);
  char title[96];
  std::snprintf(title, sizeof title, "\ndefault threads (project %d, OpenCV %d)", ParallelThreadCount(),
                cv::getNumThreads());
  PrintTable(title, threaded);

  double memcpyMs = MemcpyMilliseconds(workspace, runs);
  std::printf("\nmemcpy of the image: %.2f ms; InvertRegion / memcpy: %.2f (one thread), %.2f (default)\n", memcpyMs,
              single[0].projectMs / memcpyMs, threaded[0].projectMs / memcpyMs);

  int status = 0;
  const Timing* worst = &single[0];
  for (std::size_t i = 0; i < single.size(); ++i) {
    if (single[i].digest != threaded[i].digest) {
      std::printf("MISMATCH: %s differs between one thread and the default threads\n", single[i].name.c_str());
      status = 1;
    }
    for (const Timing* t : {&single[i], &threaded[i]})
      if (t->Ratio() > worst->Ratio()) worst = t;
  }
  std::printf("worst ratio %.2f (%s)\n", worst->Ratio(), worst->name.c_str());
  return status;
}

}  // namespace
}  // namespace kavora::bench

int main(int argc, char** argv) { return kavora::bench::Run(argc, argv); }
