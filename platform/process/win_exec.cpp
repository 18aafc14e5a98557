#include "platform/process/win_exec.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/process/child_process.h"
#include "platform/process/command_line.h"
#include "platform/process/console_window.h"
#include "platform/process/program_search.h"
#include "platform/user/session.h"

namespace win {
namespace {

constexpr UINT kFirstStartResult = 32;

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : executable.parent_path().string();
}

// Programs without a console: kept until they exit so that they are
// reaped; the last ones are ended when the editor's process ends. They
// belong to the process, not to one window session.
std::vector<std::unique_ptr<ChildProcess>>& DetachedChildren() {
  static std::vector<std::unique_ptr<ChildProcess>> children;
  return children;
}

void KeepDetached(std::unique_ptr<ChildProcess> child) {
  auto& children = DetachedChildren();
  std::erase_if(children, [](const std::unique_ptr<ChildProcess>& c) { return c->Finished(); });
  children.push_back(std::move(child));
}

UINT NextStartResult() {
  static UINT next = kFirstStartResult;
  UINT result = next;
  next = next == 0xFFFF ? kFirstStartResult : next + 1;
  return result;
}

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
  argv.insert(argv.end(), words.begin() + 1, words.end());
  return argv;
}

}  // namespace

const std::string& ProgramFolder() {
  static const std::string folder = ExecutableFolder();
  return folder;
}

UINT WinExec(const char* commandLine, int show) {
  std::vector<std::string> words = SplitCommandLine(commandLine != nullptr ? commandLine : "");
  if (words.empty()) return ERROR_FILE_NOT_FOUND_EXEC;
  const char* searchPath = std::getenv("PATH");
  std::string path = FindProgram(words[0], ProgramFolder(), searchPath != nullptr ? searchPath : "");
  if (path.empty()) return ERROR_FILE_NOT_FOUND_EXEC;
  std::vector<std::string> argv = ArgumentVector(path, words);
  if (argv.empty()) return ERROR_BAD_FORMAT_EXEC;
  bool console = IsBatchName(path) && CurrentSessionOrNull() != nullptr;
  int error = 0;
  std::unique_ptr<ChildProcess> child = ChildProcess::Start(argv[0], argv, console, error);
  if (child == nullptr) return error == ENOENT ? ERROR_FILE_NOT_FOUND_EXEC : ERROR_OUT_OF_MEMORY_EXEC;
  if (!console) {
    KeepDetached(std::move(child));
  } else if (CreateConsoleWindow(ConsoleTitleFor(path), show, std::move(child)) == 0) {
    return ERROR_OUT_OF_MEMORY_EXEC;
  }
  return NextStartResult();
}

}  // namespace win
