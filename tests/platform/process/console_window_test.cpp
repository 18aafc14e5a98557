#include "platform/process/console_window.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/assembly/assembled_session.h"
#include "platform/process/command_line.h"
#include "platform/process/started_programs.h"
#include "platform/process/win_exec.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() / ("kavora_console_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A script printing its arguments one per line into out.txt and on its
  // standard output, then running extra.
  std::string Script(const char* name, const std::string& extra = "", bool executable = true) {
    fs::path path = folder_ / name;
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before it is made executable and started.
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                        << (folder_ / "out.txt").string() << "\"\necho \"started $#\"\necho \"to error\" >&2\n"
                        << extra << "\n";
    if (executable) chmod(path.c_str(), 0755);
    return path.string();
  }
  std::vector<std::string> Written() const {
    std::ifstream in(folder_ / "out.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Runs the session's clock (and real time, for the program) until the
  // condition holds or ten seconds have passed.
  template <typename Condition>
  bool RunUntil(Session& session, Condition condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each round needs both steps: the sleep gives the program real time to work, and the clock
    // step lets the session's next console poll come due. Without the second, a finished program
    // would go unnoticed. The condition is tested first, so one that already holds costs no time.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      session.AdvanceClock(kConsolePollMs);
    }
    return true;
  }

  fs::path folder_;
};

TEST_F(ConsoleTest, ArgumentsWithBlanksAndSemicolonsArriveWhole) {
  AssembledSession session;
  std::string script = Script("ARGS.BAT");
  std::string line = QuoteArgument(script) + " \"a b; touch injected\" plain \"$(id)\"";
  EXPECT_GE(WinExec(line.c_str(), SW_SHOWNORMAL), 32u);
  HWND console = FindWindow(kConsoleClass, "ARGS");
  ASSERT_NE(console, 0);
  ASSERT_TRUE(RunUntil(session, [&] { return GetWindowText(console) != "ARGS"; }));
  EXPECT_EQ(Written(), (std::vector<std::string>{"a b; touch injected", "plain", "$(id)"}));
  EXPECT_FALSE(fs::exists("injected"));
  EXPECT_FALSE(fs::exists(folder_ / "injected"));
}

TEST_F(ConsoleTest, FinishedConsoleKeepsItsOutputAndGainsThePrefixIn95Style) {
  AssembledSession session;  // 95 style
  std::string script = Script("JPG2BMP.BAT");
  ASSERT_GE(WinExec((script + " out.bmp in.jpg").c_str(), SW_SHOWMINIMIZED), 32u);
  HWND console = FindWindow(kConsoleClass, "JPG2BMP");
  ASSERT_NE(console, 0);
  EXPECT_TRUE(IsIconic(console));  // started minimized, as asked
  ASSERT_TRUE(RunUntil(session, [&] { return GetWindowText(console) == "完了 - JPG2BMP"; }));
  EXPECT_EQ(ConsoleLines(console), (std::vector<std::string>{"started 2", "to error", ""}));
  session.AdvanceClock(1000);
  EXPECT_TRUE(IsWindow(console));
  // The conversion watch sends WM_DESTROY to a finished console: it closes.
  SendMessage(console, WM_DESTROY, 0, 0);
  session.PumpUntilIdle();
  EXPECT_FALSE(IsWindow(console));
}

TEST_F(ConsoleTest, FinishedConsoleClosesIn31Style) {
  SessionOptions options;
  options.system = 31;
  AssembledSession session(options);
  // The program runs until the test lets it end (or 20 s pass), so that
  // "still running" does not depend on how fast a loaded machine gets to
  // the first poll.
  const fs::path gate = folder_ / "gate";
  std::string script = Script("BMP2JPG.BAT", "i=0; while [ ! -e \"" + gate.string() +
                                                 "\" ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i + 1)); done");
  ASSERT_GE(WinExec((script + " x").c_str(), SW_SHOWMINIMIZED), 32u);
  HWND console = FindWindow(kConsoleClass, "BMP2JPG");
  ASSERT_NE(console, 0);
  session.AdvanceClock(kConsolePollMs);
  EXPECT_TRUE(IsWindow(console));  // still running
  std::ofstream{gate};
  ASSERT_TRUE(RunUntil(session, [&] { return !IsWindow(console); }));
  EXPECT_EQ(FindWindow(kConsoleClass, nullptr), 0);
}

TEST_F(ConsoleTest, ClosingARunningConsoleEndsItsProgram) {
  AssembledSession session;
  std::string script = Script("SLOW.BAT", "echo $$ > \"" + (folder_ / "pid").string() + "\"; sleep 30");
  ASSERT_GE(WinExec(script.c_str(), SW_SHOWNORMAL), 32u);
  HWND console = FindWindow(kConsoleClass, "SLOW");
  EXPECT_FALSE(IsIconic(console));
  ASSERT_NE(console, 0);
  ASSERT_TRUE(RunUntil(session, [&] { return fs::exists(folder_ / "pid") && fs::file_size(folder_ / "pid") > 0; }));
  pid_t pid = 0;
  std::ifstream(folder_ / "pid") >> pid;
  ASSERT_GT(pid, 0);
  DestroyWindow(console);
  EXPECT_EQ(kill(pid, 0), -1);
}

// A program without a console belongs to the session that started it: it
// is ended with the session, and the next session counts its starts afresh.
TEST_F(ConsoleTest, TheSessionsEndEndsItsProgramsAndANewSessionCountsAfresh) {
  auto session = std::make_unique<AssembledSession>();
  std::string script = Script("detached", "echo $$ > \"" + (folder_ / "pid").string() + "\"; exec sleep 30");
  ASSERT_EQ(WinExec(script.c_str(), SW_SHOWNORMAL), 32u);
  EXPECT_EQ(WinExec(script.c_str(), SW_SHOWNORMAL), 33u);
  EXPECT_EQ(FindWindow(kConsoleClass, nullptr), 0);
  ASSERT_TRUE(RunUntil(*session, [&] { return fs::exists(folder_ / "pid") && fs::file_size(folder_ / "pid") > 0; }));
  pid_t pid = 0;
  std::ifstream(folder_ / "pid") >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(kill(pid, 0), 0);
  session.reset();
  EXPECT_EQ(kill(pid, 0), -1);
  AssembledSession next;
  EXPECT_EQ(WinExec(Script("quick").c_str(), SW_SHOWNORMAL), 32u);
}

// Each session keeps its own started programs: a session made while
// another exists counts its starts afresh, and the one before it counts on
// from where it was once the inner one has ended.
TEST_F(ConsoleTest, ANestedSessionCountsItsOwnStartsAndTheOuterOneCountsOn) {
  AssembledSession outer;
  const std::string quick = Script("quick");
  ASSERT_EQ(WinExec(quick.c_str(), SW_SHOWNORMAL), 32u);
  {
    AssembledSession inner;
    EXPECT_EQ(WinExec(quick.c_str(), SW_SHOWNORMAL), 32u);
    EXPECT_EQ(WinExec(quick.c_str(), SW_SHOWNORMAL), 33u);
  }
  EXPECT_EQ(WinExec(quick.c_str(), SW_SHOWNORMAL), 33u);
}

// How a started program ended is known by its WinExec result: nothing
// while it runs, then its wait status, in both desktop styles and without
// a console; an unknown start and a console closed while it ran end
// unknown.
TEST_F(ConsoleTest, TheEndOfEveryStartedProgramIsKnownByItsResult) {
  for (const int system : {95, 31}) {
    SCOPED_TRACE(system);
    SessionOptions options;
    options.system = system;
    AssembledSession session(options);
    const fs::path gate = folder_ / "gate";
    fs::remove(gate);
    const std::string wait = "while [ ! -e \"" + gate.string() + "\" ]; do sleep 0.01; done; exit 3";
    const UINT failing = WinExec(Script("FAILS.BAT", wait).c_str(), SW_SHOWMINIMIZED);
    const UINT passing = WinExec(Script("PASSES.BAT").c_str(), SW_SHOWMINIMIZED);
    const UINT detached = WinExec(Script("detached", "exit 4").c_str(), SW_SHOWMINIMIZED);
    const UINT closed = WinExec(Script("CLOSED.BAT", "sleep 30").c_str(), SW_SHOWMINIMIZED);
    ASSERT_GE(failing, 32u);
    ASSERT_GE(closed, 32u);
    session.AdvanceClock(kConsolePollMs);
    EXPECT_EQ(StartedProgramEnd(failing), std::nullopt);
    DestroyWindow(FindWindow(kConsoleClass, "CLOSED"));
    EXPECT_EQ(StartedProgramEnd(closed), kUnknownEndStatus);
    std::ofstream{gate};
    ASSERT_TRUE(RunUntil(session, [&] {
      return StartedProgramEnd(failing).has_value() && StartedProgramEnd(passing).has_value() &&
             StartedProgramEnd(detached).has_value();
    }));
    EXPECT_EQ(WEXITSTATUS(*StartedProgramEnd(failing)), 3);
    EXPECT_TRUE(WIFEXITED(*StartedProgramEnd(passing)));
    EXPECT_EQ(WEXITSTATUS(*StartedProgramEnd(passing)), 0);
    EXPECT_EQ(WEXITSTATUS(*StartedProgramEnd(detached)), 4);
    EXPECT_EQ(StartedProgramEnd(ERROR_FILE_NOT_FOUND_EXEC), kUnknownEndStatus);
    EXPECT_EQ(StartedProgramEnd(closed + 100), kUnknownEndStatus);
  }
}

TEST_F(ConsoleTest, ProgramsThatCannotStartReportFailureAndOpenNothing) {
  AssembledSession session;
  Script("PLAIN.TXT", "", false);
  struct Case {
    std::string line;
    UINT result;
  } cases[] = {
      {"", ERROR_FILE_NOT_FOUND_EXEC},
      {"   ", ERROR_FILE_NOT_FOUND_EXEC},
      {"NO_SUCH_PROGRAM_KAVORA.BAT a b", ERROR_FILE_NOT_FOUND_EXEC},
      {(folder_ / "missing.bat").string(), ERROR_FILE_NOT_FOUND_EXEC},
      {(folder_ / "PLAIN.TXT").string(), ERROR_BAD_FORMAT_EXEC},
  };
  for (const Case& c : cases) EXPECT_EQ(WinExec(c.line.c_str(), SW_SHOWNORMAL), c.result) << c.line;
  EXPECT_EQ(FindWindow(kConsoleClass, nullptr), 0);
}

TEST_F(ConsoleTest, BatchFileFoundOnTheSearchPathAndRunByTheShellWhenNotExecutable) {
  AssembledSession session;
  Script("lower.bat", "", false);
  std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
  setenv("PATH", (folder_.string() + ":" + oldPath).c_str(), 1);
  UINT result = WinExec("LOWER.BAT one", SW_SHOWNORMAL);
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_GE(result, 32u);
  HWND console = FindWindow(kConsoleClass, "LOWER");
  ASSERT_NE(console, 0);
  ASSERT_TRUE(RunUntil(session, [&] { return GetWindowText(console) == "完了 - LOWER"; }));
  EXPECT_EQ(Written(), (std::vector<std::string>{"one"}));
}

// Outside programs come from the folder of the running executable, never
// from the current folder, not even through a "." on the search path.
TEST_F(ConsoleTest, ProgramsBesideTheExecutableRunButNotThoseInTheCurrentFolder) {
  AssembledSession session;
  const std::string suffix = std::to_string(getpid()) + ".BAT";
  const fs::path own = fs::path(ProgramFolder()) / ("KAVOWN" + suffix);
  std::ofstream(own) << "#!/bin/sh\necho own\n";
  chmod(own.c_str(), 0755);
  Script(("KAVHERE" + suffix).c_str());
  const fs::path previousFolder = fs::current_path();
  fs::current_path(folder_);
  const std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
  setenv("PATH", (".:" + oldPath).c_str(), 1);
  const UINT ownResult = WinExec(("KAVOWN" + suffix).c_str(), SW_SHOWNORMAL);
  const UINT hereResult = WinExec(("KAVHERE" + suffix).c_str(), SW_SHOWNORMAL);
  setenv("PATH", oldPath.c_str(), 1);
  fs::current_path(previousFolder);
  fs::remove(own);
  EXPECT_GE(ownResult, 32u);
  EXPECT_NE(FindWindow(kConsoleClass, ("KAVOWN" + std::to_string(getpid())).c_str()), 0);
  EXPECT_EQ(hereResult, ERROR_FILE_NOT_FOUND_EXEC);
  EXPECT_EQ(FindWindow(kConsoleClass, ("KAVHERE" + std::to_string(getpid())).c_str()), 0);
  EXPECT_FALSE(fs::exists(folder_ / "out.txt"));
}

TEST(ConsoleTitle, IsTheBaseNameInCapitalsWithoutExtension) {
  EXPECT_EQ(ConsoleTitleFor("/opt/kavora/tools/jpg2bmp.bat"), "JPG2BMP");
  EXPECT_EQ(ConsoleTitleFor("BMP2JPG.BAT"), "BMP2JPG");
  // The dot belongs to the folder, so it must not be taken for the start of an extension.
  EXPECT_EQ(ConsoleTitleFor("/a.b/run"), "RUN");
}

}  // namespace
}  // namespace win
