// What the session keeps of the programs WinExec started: the programs
// without a console window, held until they exit so that they are reaped
// (the ones still running when the session ends are ended then), the
// counter behind WinExec's results, and how each started program ended,
// asked for by its WinExec result. The session's assembly holds one for
// each session; it is the current one, which this room's free functions
// (WinExec, the console windows) use, while it exists.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/kernel/types.h"
#include "platform/process/child_process.h"

namespace win {

// The wait status given for a program whose end is not known: one that was
// never started, or ended by closing its console window while it ran.
constexpr int kUnknownEndStatus = 9;  // as killed by SIGKILL

class StartedPrograms {
 public:
  // Current from here on; the one before it is current again when it goes.
  StartedPrograms();
  ~StartedPrograms();
  StartedPrograms(const StartedPrograms&) = delete;
  StartedPrograms& operator=(const StartedPrograms&) = delete;

  // Keeps a started program without a console, letting go of those that
  // have finished.
  void KeepDetached(UINT started, std::unique_ptr<ChildProcess> child);
  std::size_t DetachedCount() const { return detached_.size(); }
  // How many of those are still running.
  std::size_t RunningCount() const;
  // The result of the next start: 32, 33, ... 0xFFFF, then 32 again
  // (results below 32 mean failure).
  UINT NextStartResult();
  // A console's program: running from Running until Ended.
  void Running(UINT started);
  void Ended(UINT started, int waitStatus);
  // nullopt while the program runs; then its wait status (as waitpid gives
  // it), kUnknownEndStatus for a start the session does not know.
  std::optional<int> EndOf(UINT started) const;

 private:
  static constexpr UINT kFirstStartResult = 32;

  struct Detached {
    UINT started;
    std::unique_ptr<ChildProcess> child;
  };
  std::vector<Detached> detached_;
  std::map<UINT, std::optional<int>> ends_;  // nullopt: still running
  UINT nextResult_ = kFirstStartResult;
  StartedPrograms* previous_ = nullptr;
};

// The current session's started programs; a program without them aborts
// with a message.
StartedPrograms& CurrentStartedPrograms();

// How the program of a WinExec result ended in the current session (see
// StartedPrograms::EndOf).
std::optional<int> StartedProgramEnd(UINT started);

}  // namespace win
