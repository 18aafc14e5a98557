// One running outside program, started with posix_spawn from an argument
// vector (never through a shell) in a process group of its own. A watcher
// thread collects what the program writes to its standard output and
// error (when captured) and reaps it the moment it exits, so no zombie is
// left whatever the message loop does. Destroying the object ends a
// program that is still running (SIGTERM, then SIGKILL) and reaps it.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace win {

class ChildProcess {
 public:
  // Starts path with argv (argv[0] included). With captureOutput the
  // program's standard output and error share one pipe; otherwise they are
  // the editor's own. Standard input is /dev/null. Returns nullptr and sets
  // error (an errno value) when the program cannot be started.
  static std::unique_ptr<ChildProcess> Start(const std::string& path, const std::vector<std::string>& argv,
                                             bool captureOutput, int& error);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // True once the program has exited and all its output has been read.
  bool Finished() const;
  // The wait status of the exited program (as waitpid gives it).
  int WaitStatus() const;
  // The output received since the previous call.
  std::string TakeOutput();

 private:
  ChildProcess(pid_t pid, int pidFd, int outputFd);
  void Watch();
  bool ReadAvailable();
  void Stop();

  pid_t pid_;
  int pidFd_;                 // readable once the program has exited, -1 when not to be had
  int outputFd_;              // read end of the output pipe, -1 when not captured
  mutable std::mutex mutex_;  // guards the fields below
  std::condition_variable finishedChanged_;
  std::string output_;     // received and not yet taken
  bool finished_ = false;  // exited, reaped and drained
  int waitStatus_ = 0;     // from waitpid
  std::thread watcher_;
};

}  // namespace win
