// The commands of the op_timings program, one line each, answered by one
// line, so that a driver can take turns between two builds of it (the
// native one and the web page's) on the same operations:
//   size W H     makes the pictures at W x H    -> "ok" or "error ..."
//   threads N    sets the row walks' threads    -> "ok COUNT" (0: one per hardware thread)
//   names        the operations                 -> their names, tab-separated
//   time NAME    one untimed preparation, then one timed run of the operation
//                                               -> its milliseconds
//   digest NAME  the digest of the result of its last run -> 16 hex digits
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_images.h"
#include "bench/common/project_operations.h"

namespace kavora::bench {

class TimingCommands {
 public:
  std::string Answer(const std::string& line);

 private:
  std::string MakeImages(int width, int height);
  // The operation of that name, or nullptr.
  const ProjectOperation* Find(const std::string& name) const;

  std::unique_ptr<BenchImages> images_;
  std::vector<ProjectOperation> operations_;
};

}  // namespace kavora::bench
