// The pairs of the comparison: each project operation with OpenCV's nearest
// equivalent on the same pixels.
#pragma once

#include <functional>
#include <vector>

#include "bench/common/project_operations.h"
#include "bench/compare/workspace.h"

namespace kavora::bench {

struct OperationPair {
  ProjectOperation project;
  std::function<void()> runOpenCv;
};

std::vector<OperationPair> MakeOperationPairs(Workspace& workspace);

}  // namespace kavora::bench
