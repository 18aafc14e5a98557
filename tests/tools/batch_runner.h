// Runs the kavora-batch binary with an argument vector (no shell) and
// collects its exit status and output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/common/bmp_builder.h"

namespace kavora::testing {

struct BatchResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Starts the tool with its standard output and error going to the given
// files (and its standard input read from inFile, when given); its process
// id, or -1. SIGINT, SIGTERM and SIGHUP start with their
// default actions, as from an interactive shell, also when the tests run in
// the background.
inline pid_t StartBatch(const std::vector<std::string>& arguments, const std::string& outFile,
                        const std::string& errFile, const std::string& inFile = {}) {
  std::vector<std::string> words = {KAVORA_BATCH_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!inFile.empty()) posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The wait status of a started tool.
inline int WaitForBatch(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

inline std::string FileText(const std::string& file) {
  std::vector<std::uint8_t> bytes = TempDir::Read(file);
  return std::string(bytes.begin(), bytes.end());
}

inline BatchResult RunBatch(const TempDir& dir, const std::vector<std::string>& arguments,
                            const std::string& inFile = {}) {
  std::string outFile = dir.File("stdout.txt");
  std::string errFile = dir.File("stderr.txt");
  BatchResult result;
  int status = WaitForBatch(StartBatch(arguments, outFile, errFile, inFile));
  result.exitStatus = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = FileText(outFile);
  result.err = FileText(errFile);
  std::remove(outFile.c_str());
  std::remove(errFile.c_str());
  return result;
}

}  // namespace kavora::testing
