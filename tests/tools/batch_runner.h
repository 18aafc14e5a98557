// Runs the kavora-batch binary with an argument vector (no shell) and
// collects its exit status and output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../image/bmp_builder.h"

namespace kavora::testing {

struct BatchResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

inline BatchResult RunBatch(const TempDir& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {KAVORA_BATCH_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string outFile = dir.File("stdout.txt");
  std::string errFile = dir.File("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  BatchResult result;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  auto text = [](const std::string& file) {
    std::vector<std::uint8_t> bytes = TempDir::Read(file);
    return std::string(bytes.begin(), bytes.end());
  };
  result.out = text(outFile);
  result.err = text(errFile);
  std::remove(outFile.c_str());
  std::remove(errFile.c_str());
  return result;
}

}  // namespace kavora::testing
