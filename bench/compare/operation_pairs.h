// The pairs of the comparison: each project operation with OpenCV's nearest
// equivalent on the same pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/compare/workspace.h"

namespace kavora::bench {

struct OperationPair {
  std::string name;
  std::function<void()> prepareProject;  // untimed, before each run
  std::function<void()> runProject;
  std::function<std::uint64_t()> projectDigest;  // of the project's result
  std::function<void()> runOpenCv;
};

std::vector<OperationPair> MakeOperationPairs(Workspace& workspace);

}  // namespace kavora::bench
