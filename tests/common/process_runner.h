// Starting the programs of the two-process tests: a program with its
// arguments (never through a shell), its output collected in files, waited
// for within a bound.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A Process starts its program on construction with the standard streams redirected, and Ended()
// polls it without blocking. Wait() repeats that poll until the program ends or the bound passes,
// then reads both output files into a Finished. Once Ended() has reaped the child, done_ and code_
// keep the result for later calls; the destructor kills and reaps a child still unreaped.
extern char** environ;

namespace bridge_test {

struct Finished {
  int code = -1;  // exit code, or -1 when it did not end by itself in time
  std::string out;
  std::string err;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Process {
 public:
  // stdin from inputFile when given, else /dev/null.
  Process(const std::vector<std::string>& argv, const std::filesystem::path& folder, const std::string& inputFile = {})
      : out_(folder / ("out-" + std::to_string(counter_) + ".txt")),
        err_(folder / ("err-" + std::to_string(counter_++) + ".txt")) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> pointers;
    for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, pointers.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    if (pid_ > 0 && !done_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  void Signal(int sig) const { kill(pid_, sig); }
  // Whether it has ended (reaping it).
  bool Ended() {
    // A reaped child cannot be waited for a second time, so later calls answer from done_.
    if (done_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    done_ = true;
    // A death by signal is folded into the exit code as shells do: SIGKILL (9) gives 137.
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  }
  Finished Wait(std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!Ended() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Finished f;
    // After a timeout the child is left running, and the files hold only what it has written so
    // far.
    f.code = done_ ? code_ : -1;
    f.out = ReadText(out_);
    f.err = ReadText(err_);
    return f;
  }
  std::string Errors() const { return ReadText(err_); }

 private:
  // Shared by all objects, so that two in one folder write different files. The out_ initializer
  // reads the number and the err_ one then advances it, giving out-0.txt with err-0.txt; this
  // pairing relies on out_ being declared before err_.
  static inline int counter_ = 0;
  std::filesystem::path out_;
  std::filesystem::path err_;
  pid_t pid_ = -1;
  bool done_ = false;
  int code_ = -1;
};

}  // namespace bridge_test
