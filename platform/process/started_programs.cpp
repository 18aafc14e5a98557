/*
 * Holds detached children and hands out start results; finished children are dropped only when
 * another is kept, so RunningCount asks each child instead of using the list's size.
 */
#include "platform/process/started_programs.h"

#include <algorithm>

namespace win {

void StartedPrograms::KeepDetached(std::unique_ptr<ChildProcess> child) {
  std::erase_if(detached_, [](const std::unique_ptr<ChildProcess>& c) { return c->Finished(); });
  detached_.push_back(std::move(child));
}

std::size_t StartedPrograms::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(detached_.begin(), detached_.end(), [](const auto& c) { return !c->Finished(); }));
}

UINT StartedPrograms::NextStartResult() {
  const UINT result = nextResult_;
  // 0xFFFF itself is handed out; the call after it gives 32.
  nextResult_ = nextResult_ == 0xFFFF ? kFirstStartResult : nextResult_ + 1;
  return result;
}

}  // namespace win
