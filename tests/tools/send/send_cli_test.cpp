// kavora-send end to end against a served editor: every subcommand, the
// help, and each error with its exit code and its one line.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "platform/gdi/png_file.h"
#include "resources/kavora_resources.h"
#include "tests/common/other_user.h"
#include "tests/tools/send/served_editor.h"

namespace bridge_test {
namespace {

// Runs kavora-send as a child process and compares its exit code and output for argument errors
// and with no session, one editor or two. Send puts --session name_ in front of the arguments
// unless its second parameter is false, so the cases passing false show how the tool finds a
// session by itself or does without one. The exit codes tell failures apart: 1, for instance, when
// no session or window is found, 2 for wrong arguments or a bad script line, 3 for a failed script
// check. Tests that need an editor call StartEditor first, which returns once the socket answers.
class SendCliTest : public ServedEditorFixture {};

TEST_F(SendCliTest, WithoutASessionEveryRequestSaysSo) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"sessions"}, {"list"}, {"command", "110"}}) {
    const Finished f = Send(args, false);
    EXPECT_EQ(f.code, 1) << args[0];
    EXPECT_EQ(f.err, "kavora-send: no running editor session\n");
  }
  const Finished named = Send({"list"});
  EXPECT_EQ(named.code, 1);
  EXPECT_EQ(named.err, "kavora-send: no running editor session named " + name_ + "\n");
}

TEST_F(SendCliTest, UsageErrorsEndWithTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const std::vector<Case> cases = {
      {{}, "kavora-send: no subcommand given"},
      {{"frobnicate"}, "kavora-send: unknown subcommand 'frobnicate'"},
      {{"command"}, "kavora-send: command: wrong number of arguments"},
      {{"send", "KavMainWClass"}, "kavora-send: send: wrong number of arguments"},
      {{"list", "--post"}, "kavora-send: --post goes with command only"},
  };
  // No editor runs here, yet the code is 2 and not 1: the arguments are judged before a session is
  // looked for.
  for (const Case& c : cases) {
    const Finished f = Send(c.args, false);
    EXPECT_EQ(f.code, 2);
    EXPECT_TRUE(f.err.starts_with(std::string(c.line) + "\nusage: kavora-send")) << f.err;
  }
}

TEST_F(SendCliTest, HelpListsEverySubcommand) {
  const Finished f = Send({"--help"}, false);
  EXPECT_EQ(f.code, 0);
  for (const char* sub : {"sessions", "commands", "list", "command N|NAME [--post]", "capture-file NAME",
                          "capture WINDOW L,T,R,B", "send WINDOW MESSAGE", "screenshot FILE.png", "play FILE|-"}) {
    EXPECT_NE(f.out.find(sub), std::string::npos) << sub;
  }
}

TEST_F(SendCliTest, OutputThatCannotBeWrittenFailsTheRun) {
  for (const char* args : {"commands", "--help", "--version"}) {
    // The shell takes the word after its script as $0, so exec replaces the shell with
    // kavora-send, and the exit code and error text are the tool's own. Writes to /dev/full fail
    // as on a full disk, which buffered output may show only when it is flushed.
    Process send({"/bin/sh", "-c", std::string("exec \"$0\" ") + args + " >/dev/full", KAVORA_SEND_PATH}, work_);
    const Finished f = send.Wait();
    EXPECT_EQ(f.code, 1) << args;
    EXPECT_TRUE(f.err.starts_with("kavora-send: cannot write the output: ")) << args << ": " << f.err;
  }
}

TEST_F(SendCliTest, VersionIsTheProjectVersion) {
  const Finished f = Send({"--version"}, false);
  EXPECT_EQ(f.code, 0);
  EXPECT_EQ(f.out, std::string("kavora-send ") + KAVORA_PROJECT_VERSION + "\n");
}

// The menu texts follow the language asked for (--lang, else KAVORA_LANG;
// never the locale), the command names stay as they are; an unknown
// language is said in one line and the texts stay Japanese.
TEST_F(SendCliTest, CommandsShowTheMenuTextsInTheLanguageAskedFor) {
  struct Case {
    std::vector<std::string> args;
    const char* variable;  // set for the run, or null
    const char* value;
    const char* row;
    bool warns;
  };
  const char* const japanese = "11\tload-bmp\t画像読込(BMP)\n";
  const char* const english = "11\tload-bmp\tOpen image (BMP)\n";
  // --lang wins over KAVORA_LANG: with the variable at en, --lang=ja still gives the Japanese row.
  // A language shaped like a path counts as unknown too, and an unknown one is only a warning, so
  // the run still ends with 0.
  const Case cases[] = {
      {{"commands"}, nullptr, nullptr, japanese, false},
      {{"--lang", "en", "commands"}, nullptr, nullptr, english, false},
      {{"commands"}, "KAVORA_LANG", "en", english, false},
      {{"--lang=ja", "commands"}, "KAVORA_LANG", "en", japanese, false},
      {{"commands"}, "LANG", "en_US.UTF-8", japanese, false},
      {{"commands"}, "LANGUAGE", "en", japanese, false},
      {{"--lang", "xx", "commands"}, nullptr, nullptr, japanese, true},
      {{"--lang", "../en", "commands"}, nullptr, nullptr, japanese, true},
  };
  for (const Case& c : cases) {
    // The child inherits this process's environment. The variable goes again before the checks,
    // because a failing ASSERT leaves the test at once and would otherwise hand it on to later
    // tests.
    if (c.variable != nullptr) setenv(c.variable, c.value, 1);
    const Finished f = Send(c.args, false);
    if (c.variable != nullptr) unsetenv(c.variable);
    ASSERT_EQ(f.code, 0) << f.err;
    EXPECT_NE(f.out.find(c.row), std::string::npos) << c.args[0] << " " << (c.variable ? c.variable : "");
    if (c.warns) {
      EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << f.err;
      EXPECT_NE(f.err.find("using ja"), std::string::npos) << f.err;
    } else {
      EXPECT_EQ(f.err, "");
    }
  }
}

// Every item of the menu resource is listed with its number and its text,
// each name once; the commands no item issues show "-". No session needed.
TEST_F(SendCliTest, CommandsListsEveryMenuItemWithItsText) {
  const Finished f = Send({"commands"}, false);
  ASSERT_EQ(f.code, 0) << f.err;
  std::map<int, std::pair<std::string, std::string>> rows;
  std::set<std::string> names;
  std::istringstream lines(f.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string number, name, text;
    // The first two fields end at a tab and the third takes the rest of the line. An empty third
    // field makes getline fail, so a command without a menu text has to print something, the "-"
    // checked below.
    ASSERT_TRUE(std::getline(fields, number, '\t') && std::getline(fields, name, '\t') && std::getline(fields, text))
        << line;
    EXPECT_TRUE(rows.emplace(std::stoi(number), std::pair{name, text}).second) << line;
    EXPECT_TRUE(names.insert(name).second) << line;
  }
  std::set<int> inMenu;
  // A std::function, because the lambda calls itself by name for submenus. A failing ASSERT inside
  // it returns only from the current level of the walk, not from the test.
  std::function<void(const win::MenuTemplate&)> walk = [&](const win::MenuTemplate& menu) {
    for (const win::MenuTemplateItem& item : menu) {
      if (!item.popup.empty()) {
        walk(item.popup);
      } else if (!item.separator && inMenu.insert(static_cast<int>(item.id)).second) {
        ASSERT_TRUE(rows.contains(static_cast<int>(item.id))) << item.id;
        EXPECT_EQ(rows[static_cast<int>(item.id)].second, item.text) << item.id;
      }
    }
  };
  walk(kavora::KavMenuTemplate());
  // Pins the walk itself: were it to miss a submenu, the checks above would pass on fewer items.
  // Adding or removing a command in the menu changes this number.
  EXPECT_EQ(inMenu.size(), 49u);  // the menu items with a command, 99 once
  for (const auto& [number, row] : rows) {
    if (!inMenu.contains(number)) {
      EXPECT_EQ(row.second, "-") << number;
    }
  }
  // Nothing above ties a name to its number, so three pairs are checked outright.
  EXPECT_EQ(rows[110].first, "invert");
  EXPECT_EQ(rows[188].first, "dither-8");
  EXPECT_EQ(rows[480].first, "text-effect-8");
}

TEST_F(SendCliTest, SubcommandsReachTheServedEditor) {
  ASSERT_TRUE(StartEditor());
  const Finished sessions = Send({"sessions"}, false);
  EXPECT_EQ(sessions.code, 0);
  EXPECT_EQ(sessions.out, name_ + "\n");

  // The only session is used without --session.
  const Finished list = Send({"list"}, false);
  EXPECT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("\tKavMainWClass\tKavorama（Version 3.01）\t" + std::to_string(Editor().Pid()) + "\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\tKavorDebugWin\t"), std::string::npos) << list.out;

  // The same command by number, by name and in hex (0x6e = 6 * 16 + 14 = 110). The editor has no
  // document, so this shows only that the request is accepted.
  const Finished command = Send({"command", "110"});
  EXPECT_EQ(command.code, 0) << command.err;
  const Finished named = Send({"command", "invert"});
  EXPECT_EQ(named.code, 0) << named.err;
  EXPECT_EQ(Send({"command", "0x6e", "--post"}).code, 0);

  // WM_GETTEXTLENGTH is not a message peers may send; WM_NULL is.
  const Finished sent = Send({"send", "KavMainWClass", "0"});
  EXPECT_EQ(sent.code, 0) << sent.err;
  EXPECT_EQ(sent.out, "0\n");
  // find gives the position of the tab after the handle. A handle is six characters, such as
  // 0x7ff0, so the six before the tab are the whole of it.
  const std::string mainHandle = list.out.substr(list.out.find("\tKavMainWClass") - 6, 6);
  EXPECT_EQ(Send({"send", mainHandle, "0x0000", "0", "0"}).code, 0);

  // capture-file comes first: it gives the editor the file name that a later capture writes to.
  EXPECT_EQ(Send({"capture-file", (work_ / "capture.bmp").string()}).code, 0);
  EXPECT_EQ(Send({"capture", "KavMainWClass", "10,10,110,60"}).code, 0);

  const std::filesystem::path shot = work_ / "screen.png";
  const Finished screenshot = Send({"screenshot", shot.string()});
  EXPECT_EQ(screenshot.code, 0) << screenshot.err;
  win::Surface surface;
  ASSERT_TRUE(win::ReadPng(shot.string(), surface));
  EXPECT_EQ(surface.width, 640);
  EXPECT_EQ(surface.height, 480);

  const std::filesystem::path script = work_ / "steps.txt";
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // the tool reads it.
  std::ofstream(script) << "expect-window KavMainWClass\n";
  EXPECT_EQ(Send({"play", "-"}, true, script.string()).code, 0);
}

TEST_F(SendCliTest, ErrorsOfARunningSession) {
  ASSERT_TRUE(StartEditor());
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string line;
  };
  // Numbers are quoted as they were typed: 0x000C stays so in its line, although the text then
  // calls the message 12. 70000 lies above the limit of 65535, and 10,10,110 lacks the fourth
  // number.
  const std::vector<Case> cases = {
      {{"send", "NoSuchClass", "0"}, 1, "window class NoSuchClass not found in session " + name_},
      {{"send", "0x7ff0", "0"}, 1, "no window 0x7ff0 in session " + name_},
      {{"send", "KavMainWClass", "0x0d"}, 1, "message 0x0d may not cross between programs"},
      {{"send", "KavMainWClass", "1124"}, 2, "message 1124 carries data; use capture-file or capture"},
      {{"send", "KavMainWClass", "0x000C"},
       2,
       "message 0x000C carries data, which send cannot give (it passes lParam as a number); of the messages send "
       "knows, 12 (a text) and 1124 (use capture-file or capture) carry data"},
      {{"send", "KavMainWClass", "zero"}, 2, "send wants numbers (decimal or 0x hex)"},
      {{"command", "70000"},
       2,
       "command wants a number from 0 to 65535 or a name of kavora-send commands, not '70000'"},
      {{"command", "inverse"},
       2,
       "command wants a number from 0 to 65535 or a name of kavora-send commands, not 'inverse'"},
      {{"capture", "KavMainWClass", "10,10,110"}, 2, "capture wants a rectangle LEFT,TOP,RIGHT,BOTTOM"},
      {{"capture", "NoSuchClass", "1,2,3,4"}, 1, "window class NoSuchClass not found in session " + name_},
      {{"play", (work_ / "missing.txt").string()},
       2,
       "cannot read " + (work_ / "missing.txt").string() + ": No such file or directory"},
      {{"screenshot", (work_ / "none" / "x.png").string()},
       1,
       "cannot write " + (work_ / "none" / "x.png").string() + ": No such file or directory"},
      {{"--session", "other", "list"}, 1, "no running editor session named other"},
      // Last: the file dialog it opens stays open.
      {{"command", "load-bmp"},
       1,
       "session " + name_ +
           " did not answer; a command that opens a dialog answers when the dialog is closed (--post does not wait)"},
  };
  for (const Case& c : cases) {
    // The case that brings its own --session is sent as it is, so the tool gets the option once.
    const Finished f = Send(c.args, c.args[0] != "--session");
    EXPECT_EQ(f.code, c.code) << c.args[0];
    // Compared whole: unlike the usage errors, a code of 2 here brings no usage text after the
    // line.
    EXPECT_EQ(f.err, "kavora-send: " + c.line + "\n");
  }
}

// A send to the window of a program that stopped names that program, not
// the editor, which answers on.
TEST_F(SendCliTest, ASendToAStoppedProgramsWindowSaysThatProgramDidNotAnswer) {
  ASSERT_TRUE(StartEditor());
  Process peer({TEST_PEER_PATH, name_}, work_);
  std::string handle;
  ASSERT_TRUE(Until([&] {
    const Finished list = Send({"list"});
    const std::size_t at = list.out.find("\tBridgeTestPeer\t");
    // The row may be missing while the peer still starts. The test for npos also keeps substr from
    // a position past the end, which would throw.
    if (at != std::string::npos) handle = list.out.substr(at - 6, 6);
    return !handle.empty();
  }));
  // A stopped process keeps its connection and its window but runs no code, so the send can get no
  // answer.
  peer.Signal(SIGSTOP);
  const Finished f = Send({"send", handle, "0"});
  // Continued only after the tool has given up; any earlier, the peer could still answer.
  peer.Signal(SIGCONT);
  EXPECT_EQ(f.code, 1);
  EXPECT_EQ(f.err, "kavora-send: the program of window " + handle + " (process " + std::to_string(peer.Pid()) +
                       ") did not answer\n");
  EXPECT_EQ(Send({"send", "KavMainWClass", "0"}).code, 0) << "the editor answers on";
}

// As root: a link that another user planted in a folder made 1777 is not
// followed; the tool says why and ends with 2.
TEST_F(SendCliTest, AScreenshotThroughAnotherUsersLinkInAStickyFolderIsRefused) {
  if (!kavora::testing::IsRoot()) GTEST_SKIP() << "needs root to act as another user";
  ASSERT_TRUE(StartEditor());
  ::chmod(work_.c_str(), 0755);
  const std::filesystem::path sticky = work_ / "sticky";
  std::filesystem::create_directory(sticky);
  ::chmod(sticky.c_str(), 01777);
  std::ofstream(work_ / "target") << "root's";
  const std::filesystem::path link = sticky / "shot.png";
  // The other user can reach the folder because work_ is 0755, and may add a link to it because it
  // is 01777. The link has to be made as that user, since its owner is what sets this case apart
  // from a link of root's own.
  ASSERT_TRUE(kavora::testing::AsOtherUser([&] { return ::symlink((work_ / "target").c_str(), link.c_str()) == 0; }));
  const Finished f = Send({"screenshot", link.string()});
  EXPECT_EQ(f.code, 2);
  EXPECT_EQ(f.err, "kavora-send: cannot write " + link.string() +
                       ": a symbolic link that another user made in a shared sticky folder, which is not followed\n");
  EXPECT_EQ(ReadText(work_ / "target"), "root's");
}

TEST_F(SendCliTest, PlayEndsWithThreeOnAFailedCheckAndTwoOnABadLine) {
  ASSERT_TRUE(StartEditor());
  // In both scripts the first line is good and the second is at fault, so ":2:" shows that the
  // error gives the line number.
  const Finished failed = Play("expect-window KavMainWClass\nexpect-window NoSuchClass\n");
  EXPECT_EQ(failed.code, 3);
  EXPECT_NE(failed.err.find(":2:"), std::string::npos) << failed.err;
  const Finished bad = Play("click 10 10\nfly away\n");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find(":2:"), std::string::npos) << bad.err;
  // Neither ends the editor.
  EXPECT_EQ(Play("expect-window KavMainWClass\n").code, 0);
}

TEST_F(SendCliTest, WithSeveralSessionsOneMustBeChosen) {
  ASSERT_TRUE(StartEditor());
  ASSERT_TRUE(StartEditor({}, name_ + "-b"));
  const Finished f = Send({"list"}, false);
  EXPECT_EQ(f.code, 1);
  EXPECT_EQ(f.err, "kavora-send: several editor sessions are running; choose one with --session: " + name_ + " " +
                       name_ + "-b\n");
  EXPECT_EQ(Send({"sessions"}, false).out, name_ + "\n" + name_ + "-b\n");
  EXPECT_EQ(Send({"--session", name_ + "-b", "list"}, false).code, 0);
  // A program the editor started is told its session.
  setenv("KAVORA_SESSION", (name_ + "-b").c_str(), 1);
  // Run without --session, so the variable alone says which session is meant; without it this call
  // would end like the first one above.
  const Finished told = Send({"list"}, false);
  unsetenv("KAVORA_SESSION");
  EXPECT_EQ(told.code, 0) << told.err;
  // A window's row ends with its program's process id, so the first editor's id at a line end
  // would mean that the wrong session was listed.
  EXPECT_EQ(told.out.find("\t" + std::to_string(Editor().Pid()) + "\n"), std::string::npos) << "not the first one";
}

TEST_F(SendCliTest, EditorRefusesAFolderOthersMayWrite) {
  std::filesystem::create_directory(SessionFolder());
  // Set outright, because the mode that create_directory gives depends on the umask.
  chmod(SessionFolder().c_str(), 0777);
  // Started directly and not through StartEditor, which gives back only true or false; here the
  // exit code and the error line matter. Wait returns because the editor ends instead of running
  // on without a session.
  Process editor({KAVORA_PATH, "--headless", "--serve", "--session", name_}, work_);
  const Finished f = editor.Wait();
  EXPECT_EQ(f.code, 1);
  EXPECT_EQ(f.err,
            "kavora: no session for other programs: " + SessionFolder().string() + ": others may write to it\n");
}

}  // namespace
}  // namespace bridge_test
