/*
 * Runs small shell scripts through ChildProcess and checks their arguments, output, exit status
 * and cleanup. Most tests start a script with StartShell and poll with WaitFinished before they
 * read its output or wait status. The test of destruction counts the group's processes in /proc
 * instead, before and after.
 */
#include "platform/process/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace win {
namespace {

// Waits (in real time, bounded) for the child to finish.
bool WaitFinished(ChildProcess& child) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!child.Finished() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asks once more, so a child that ended just as the deadline passed still counts.
  return child.Finished();
}

// Processes of the group that are alive and not zombies (a zombie whose
// parent is gone waits for the system's reaper, not for ours).
int LiveMembersOfGroup(pid_t group) {
  int live = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream statFile(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and this read, and some entries of /proc are not
    // processes; neither gives a line.
    if (!std::getline(statFile, line)) continue;
    // The program's name may itself hold blanks or ')', so the fields start after the last one:
    // "12 (a) b) S 1 12" leaves "S 1 12".
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    char state = 0;
    pid_t parent = 0;
    pid_t processGroup = 0;
    fields >> state >> parent >> processGroup;
    if (processGroup == group && state != 'Z') ++live;
  }
  return live;
}

std::unique_ptr<ChildProcess> StartShell(const std::string& script, std::vector<std::string> extra = {},
                                         bool capture = true) {
  // The last "sh" becomes $0, so extra starts at $1 and is never parsed as script text.
  std::vector<std::string> argv = {"/bin/sh", "-c", script, "sh"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  int error = 0;
  auto child = ChildProcess::Start("/bin/sh", argv, capture, error);
  EXPECT_EQ(error, 0);
  return child;
}

TEST(ChildProcess, ArgumentsArriveWholeAndOutputIsCaptured) {
  // printf repeats its format for each argument: first the count 3, then the three, where the
  // empty one shows as "||".
  auto child = StartShell("printf '%s|' \"$#\" \"$@\"; echo err >&2", {"a b; echo injected", "", "$HOME"});
  ASSERT_TRUE(child);
  ASSERT_TRUE(WaitFinished(*child));
  EXPECT_EQ(child->TakeOutput(), "3|a b; echo injected||$HOME|err\n");
  EXPECT_EQ(child->TakeOutput(), "");
  EXPECT_TRUE(WIFEXITED(child->WaitStatus()));
}

TEST(ChildProcess, ExitIsReapedAndStatusKept) {
  auto child = StartShell("exit 7");
  ASSERT_TRUE(child);
  ASSERT_TRUE(WaitFinished(*child));
  EXPECT_EQ(WEXITSTATUS(child->WaitStatus()), 7);
  // ECHILD proves the child was already reaped: waitpid would give 0 for a running child and its
  // pid for a zombie.
  EXPECT_EQ(waitpid(child->Pid(), nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ChildProcess, StandardInputIsEmpty) {
  auto child = StartShell("cat; echo done");
  ASSERT_TRUE(child);
  ASSERT_TRUE(WaitFinished(*child));
  EXPECT_EQ(child->TakeOutput(), "done\n");
}

TEST(ChildProcess, ExitSeenWhileADescendantHoldsThePipe) {
  // The background sleep inherits the pipe and keeps it open, so waiting for end of file would
  // outlast WaitFinished's ten seconds.
  auto child = StartShell("sleep 30 & echo started");
  ASSERT_TRUE(child);
  EXPECT_TRUE(WaitFinished(*child));
  EXPECT_EQ(child->TakeOutput(), "started\n");
}

TEST(ChildProcess, DestroyingEndsARunningProgramAndItsGroup) {
  auto child = StartShell("sleep 30 & sleep 30");
  ASSERT_TRUE(child);
  pid_t pid = child->Pid();
  auto started = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Two live members mean that the group holds a descendant besides the child itself when the
  // destructor runs.
  while (LiveMembersOfGroup(pid) < 2 && std::chrono::steady_clock::now() < started) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_GE(LiveMembersOfGroup(pid), 2);
  auto start = std::chrono::steady_clock::now();
  child.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // The program itself is reaped when the destructor returns; the rest of
  // its group has its SIGTERM and ends on its own moments later.
  EXPECT_EQ(kill(pid, 0), -1);
  auto ended = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (LiveMembersOfGroup(pid) > 0 && std::chrono::steady_clock::now() < ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(LiveMembersOfGroup(pid), 0);
}

TEST(ChildProcess, UncapturedProgramIsStillReaped) {
  auto child = StartShell("exit 3", {}, false);
  ASSERT_TRUE(child);
  ASSERT_TRUE(WaitFinished(*child));
  EXPECT_EQ(WEXITSTATUS(child->WaitStatus()), 3);
  EXPECT_EQ(child->TakeOutput(), "");
}

TEST(ChildProcess, MissingProgramReportsTheError) {
  int error = 0;
  // A failed start gives a null pointer and the errno value, not a child with a failing exit
  // status.
  auto child = ChildProcess::Start("/nonexistent/program", {"program"}, true, error);
  EXPECT_FALSE(child);
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace win
