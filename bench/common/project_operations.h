// The project's image operations the benchmarks time, each on the images
// of a BenchImages: its name (as the tables show it), an untimed
// preparation before each run, the run, and a digest of its result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/common/bench_images.h"

namespace kavora::bench {

struct ProjectOperation {
  std::string name;
  std::function<void()> prepare;  // untimed, before each run
  std::function<void()> run;
  std::function<std::uint64_t()> digest;  // of the result of the last run
};

// The operations, in the order of the tables: point operations, filters,
// mirrors, scalings, dither, YSH tone, then reading and writing the
// picture's BMP file.
std::vector<ProjectOperation> MakeProjectOperations(BenchImages& images);

}  // namespace kavora::bench
