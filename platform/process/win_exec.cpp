/*
 * Turns a command line into a running child process: the line is split into words, the first word
 * is resolved to a file, an argument vector is built, and the started child goes to the session as
 * a detached program or into a console window. A stage that fails returns a result below 32; on
 * success the number returned is the key to the program's end.
 */
#include "platform/process/win_exec.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/kernel/files.h"
#include "platform/process/child_process.h"
#include "platform/process/command_line.h"
#include "platform/process/console_window.h"
#include "platform/process/program_search.h"
#include "platform/process/started_programs.h"

namespace win {
namespace {

// The argument vector for the program file, or empty when it cannot run.
std::vector<std::string> ArgumentVector(const std::string& path, const std::vector<std::string>& words) {
  std::vector<std::string> argv;
  if (access(path.c_str(), X_OK) == 0) {
    argv.push_back(path);
  } else if (IsBatchName(path)) {
    argv = {"/bin/sh", path};
  } else {
    return {};
  }
  // The name as typed, words[0], gives way to the resolved path. words must hold at least one
  // entry, or begin() + 1 is invalid.
  argv.insert(argv.end(), words.begin() + 1, words.end());
  return argv;
}

}  // namespace

const std::string& ProgramFolder() {
  static const std::string folder = ExecutableFolder();
  return folder;
}

const std::vector<std::string>& ProgramFolders() {
  static const std::vector<std::string> folders = [] {
    const std::filesystem::path own = ProgramFolder();
    // Without this, a relative helper folder would be looked up below the current folder.
    if (own.empty()) return std::vector<std::string>{};
    const std::filesystem::path helpers = (own / KAVORA_HELPER_FOLDER).lexically_normal();
    return std::vector<std::string>{helpers.string(), own.string()};
  }();
  return folders;
}

UINT WinExec(const char* commandLine, int show) {
  std::vector<std::string> words = SplitCommandLine(commandLine != nullptr ? commandLine : "");
  if (words.empty()) return ERROR_FILE_NOT_FOUND_EXEC;
  const char* searchPath = std::getenv("PATH");
  std::string path = FindProgram(words[0], ProgramFolders(), searchPath != nullptr ? searchPath : "");
  if (path.empty()) return ERROR_FILE_NOT_FOUND_EXEC;
  std::vector<std::string> argv = ArgumentVector(path, words);
  if (argv.empty()) return ERROR_BAD_FORMAT_EXEC;
  // Fetched before the start, so that a missing session aborts before a child exists.
  StartedPrograms& started = CurrentStartedPrograms();
  bool console = IsBatchName(path);
  int error = 0;
  std::unique_ptr<ChildProcess> child = ChildProcess::Start(argv[0], argv, console, error);
  if (child == nullptr) return error == ENOENT ? ERROR_FILE_NOT_FOUND_EXEC : ERROR_OUT_OF_MEMORY_EXEC;
  const UINT result = started.NextStartResult();
  if (!console) {
    started.KeepDetached(result, std::move(child));
  } else if (CreateConsoleWindow(ConsoleTitleFor(path), show, std::move(child), result) == 0) {
    return ERROR_OUT_OF_MEMORY_EXEC;
  }
  return result;
}

}  // namespace win
