#include "platform/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/process/session_environment.h"

namespace win {
namespace {

// How often the exit is looked for while the pipe stays open, where the
// kernel gives no descriptor for the program's end.
constexpr int kPollMilliseconds = 20;
// Bounds the final drain when a descendant keeps writing into the pipe.
constexpr int kMaxDrainChunks = 1024;
constexpr auto kTermGrace = std::chrono::seconds(2);

// Spawn attributes: own process group, default signal dispositions and an
// empty signal mask, whatever the editor itself has set.
struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

#if defined(__GLIBC__)
// File actions: stdin from /dev/null, stdout and stderr to the pipe when
// captured, every other descriptor of the editor closed.
struct SpawnFileActions {
  posix_spawn_file_actions_t actions;
  explicit SpawnFileActions(int pipeWriteFd) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (pipeWriteFd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, pipeWriteFd, STDOUT_FILENO);
      posix_spawn_file_actions_adddup2(&actions, pipeWriteFd, STDERR_FILENO);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  }
  ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions); }
};

// A descriptor that becomes readable when the process ends; -1 where the
// kernel has none (the watcher then polls).
int OpenProcessDescriptor(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}
#endif

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& path, const std::vector<std::string>& argv,
                                                  bool captureOutput, int& error) {
#if !defined(__GLIBC__)
  // Without a way to close the editor's other descriptors in the child,
  // nothing is started (a web page has no processes at all).
  (void)path, (void)argv, (void)captureOutput;
  error = ENOSYS;
  return nullptr;
#else
  int pipeFds[2] = {-1, -1};
  if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = errno;
    return nullptr;
  }
  SpawnAttributes attributes;
  SpawnFileActions actions(pipeFds[1]);
  std::vector<char*> pointers = ArgumentPointers(argv);
  const std::vector<std::string> environment = ChildEnvironment();
  std::vector<char*> environmentPointers = ArgumentPointers(environment);
  pid_t pid = 0;
  error = posix_spawn(&pid, path.c_str(), &actions.actions, &attributes.attributes, pointers.data(),
                      environmentPointers.data());
  if (pipeFds[1] >= 0) close(pipeFds[1]);
  if (error != 0) {
    if (pipeFds[0] >= 0) close(pipeFds[0]);
    return nullptr;
  }
  std::unique_ptr<ChildProcess> child(new ChildProcess(pid, OpenProcessDescriptor(pid), pipeFds[0]));
  child->watcher_ = std::thread(&ChildProcess::Watch, child.get());
  return child;
#endif
}

ChildProcess::ChildProcess(pid_t pid, int pidFd, int outputFd) : pid_(pid), pidFd_(pidFd), outputFd_(outputFd) {}

ChildProcess::~ChildProcess() {
  Stop();
  if (watcher_.joinable()) watcher_.join();
  if (outputFd_ >= 0) close(outputFd_);
  if (pidFd_ >= 0) close(pidFd_);
}

bool ChildProcess::Finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

int ChildProcess::WaitStatus() const {
  std::lock_guard lock(mutex_);
  return waitStatus_;
}

std::string ChildProcess::TakeOutput() {
  std::lock_guard lock(mutex_);
  std::string taken;
  taken.swap(output_);
  return taken;
}

// Reads what the pipe holds now; false at end of file or error.
bool ChildProcess::ReadAvailable() {
  char buffer[4096];
  ssize_t count = read(outputFd_, buffer, sizeof buffer);
  if (count < 0 && errno == EINTR) return true;
  if (count <= 0) return false;
  std::lock_guard lock(mutex_);
  output_.append(buffer, static_cast<std::size_t>(count));
  return true;
}

// Runs on the watcher thread: collect output while the program runs, reap
// it when it exits, then take what is left in the pipe. A descendant that
// keeps the pipe open does not delay the exit being seen: the program's
// own descriptor wakes the poll when it ends.
void ChildProcess::Watch() {
  bool pipeOpen = outputFd_ >= 0;
  int status = 0;
  while (true) {
    if (pipeOpen) {
      pollfd watched[2] = {{outputFd_, POLLIN, 0}, {pidFd_, POLLIN, 0}};
      const int timeout = pidFd_ >= 0 ? -1 : kPollMilliseconds;
      if (poll(watched, 2, timeout) > 0 && watched[0].revents != 0) pipeOpen = ReadAvailable();
    }
    pid_t reaped = waitpid(pid_, &status, pipeOpen ? WNOHANG : 0);
    if (reaped == pid_ || (reaped < 0 && errno != EINTR)) break;
  }
  if (pipeOpen) {
    fcntl(outputFd_, F_SETFL, fcntl(outputFd_, F_GETFL) | O_NONBLOCK);
    for (int chunk = 0; chunk < kMaxDrainChunks && ReadAvailable(); ++chunk) {
    }
  }
  std::lock_guard lock(mutex_);
  waitStatus_ = status;
  finished_ = true;
  finishedChanged_.notify_all();
}

// Ends a program that is still running: SIGTERM to its group, SIGKILL when
// it has not ended within a grace period. Returns as soon as the watcher
// has reaped it.
void ChildProcess::Stop() {
  std::unique_lock lock(mutex_);
  if (finished_) return;
  kill(-pid_, SIGTERM);
  if (!finishedChanged_.wait_for(lock, kTermGrace, [this] { return finished_; })) kill(-pid_, SIGKILL);
}

}  // namespace win
