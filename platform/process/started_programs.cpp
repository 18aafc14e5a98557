#include "platform/process/started_programs.h"

namespace win {

void StartedPrograms::KeepDetached(std::unique_ptr<ChildProcess> child) {
  std::erase_if(detached_, [](const std::unique_ptr<ChildProcess>& c) { return c->Finished(); });
  detached_.push_back(std::move(child));
}

UINT StartedPrograms::NextStartResult() {
  const UINT result = nextResult_;
  nextResult_ = nextResult_ == 0xFFFF ? kFirstStartResult : nextResult_ + 1;
  return result;
}

}  // namespace win
