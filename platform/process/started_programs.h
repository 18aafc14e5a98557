// What the session keeps of the programs WinExec started: the programs
// without a console window, held until they exit so that they are reaped
// (the ones still running when the session ends are ended then), and the
// counter behind WinExec's results.
#pragma once

#include <memory>
#include <vector>

#include "platform/process/child_process.h"
#include "platform/types.h"

namespace win {

class StartedPrograms {
 public:
  // Keeps a started program, letting go of those that have finished.
  void KeepDetached(std::unique_ptr<ChildProcess> child);
  std::size_t DetachedCount() const { return detached_.size(); }
  // How many of those are still running.
  std::size_t RunningCount() const;
  // The result of the next successful start: 32, 33, ... 0xFFFF, then 32
  // again (results below 32 mean failure).
  UINT NextStartResult();

 private:
  static constexpr UINT kFirstStartResult = 32;

  std::vector<std::unique_ptr<ChildProcess>> detached_;
  UINT nextResult_ = kFirstStartResult;
};

}  // namespace win
