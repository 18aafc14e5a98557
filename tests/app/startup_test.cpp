// Start-up and the end of the program: the main bar, its menu, the debug
// window and its first lines, the cursor codes, the shared-memory server,
// the keyboard table of the custom filter panel, and exit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/editor_entry.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "debuglog/debug_log.h"
#include "debuglog/debug_window.h"
#include "editor/cursor_shape.h"
#include "editor/editor_state.h"
#include "editor/popup_window.h"
#include "platform/backend/backend_headless.h"
#include "platform/desktop/taskbar.h"
#include "platform/kernel/files.h"
#include "platform/process/started_programs.h"
#include "platform/session/messages.h"
#include "platform/user/cursor.h"
#include "platform/user/icon.h"
#include "platform/user/input_state.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "resources/icon_art.h"
#include "tests/app/editor_harness.h"
#include "tests/common/bmp_builder.h"

namespace kavora::testing {
namespace {

// Runs whole editors inside an emulated window system and reads the results back through window
// calls, the log and process counts. Most tests build an EditorHarness, require Start to return 1
// and then compare state; where input matters, they hand it in with ChooseMenu, Key or Then and
// let Run deliver it, with false from Run meaning that the program has ended. The server fixtures
// alter process-wide environment variables, which has to happen before Start because the server
// program is looked up on PATH. The recording window procedures write to static lists that outlive
// a test, so tests clear them before the step they measure. Two later tests build the heap,
// session and Editor themselves, and there the nesting of scopes sets the teardown order.
struct ScreenCase {
  int width;
  int height;
  int system;
  int debugX;
  int debugY;
  const char* systemLine;
};

// Has no state of its own: each ScreenCase value becomes a separate test with its own harness, so
// windows of one screen size cannot affect another.
class StartupScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(StartupScreens, MainBarDebugWindowAndFirstLines) {
  const ScreenCase c = GetParam();
  EditorHarness editor({c.width, c.height, c.system});
  ASSERT_EQ(editor.Start(), 1);
  const EditorState& state = editor.State();

  EXPECT_EQ(win::GetWindowText(state.mainWindow), "Kavorama（Version 3.01）");
  EXPECT_EQ(win::GetClassName(state.mainWindow), "KavMainWClass");
  win::RECT bar;
  win::GetWindowRect(state.mainWindow, &bar);
  // The expected height is built from the current metrics rather than a fixed number: caption, one
  // menu row, and a border above and below. Nothing is left over for a client area.
  const int barHeight = win::GetSystemMetrics(win::SM_CYCAPTION) + win::GetSystemMetrics(win::SM_CYMENU) +
                        2 * win::GetSystemMetrics(win::SM_CYBORDER);
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.top, 0);
  EXPECT_EQ(bar.right, c.width);
  EXPECT_EQ(bar.bottom, barHeight);
  EXPECT_EQ(state.mainBarWidth, c.width);
  EXPECT_EQ(state.mainBarHeight, barHeight);
  EXPECT_EQ(state.systemKind, c.system);

  const win::HWND debug = editor.FindTopWindow("KavorDebugWin");
  ASSERT_NE(debug, 0);
  win::RECT at;
  win::GetWindowRect(debug, &at);
  EXPECT_EQ(at.left, c.debugX);
  EXPECT_EQ(at.top, c.debugY);

  const std::vector<std::string> lines = editor.LogLines();
  // Stops the test before the indexing below could run past the end. More than three lines are
  // accepted; only the first three are fixed.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Debug Window Open [Start]");
  EXPECT_EQ(lines[1], c.systemLine);
  EXPECT_EQ(lines[2], "Curent Dir[" + win::GetCurrentDir() + "]");
  EXPECT_EQ(state.startDirectory, win::GetCurrentDir());
}

// The last two rows differ only in the system, so they show that the debug window's place depends
// on the screen and not on the system kind. The distance to the right edge is not constant either:
// 640 - 368 = 272, but 1024 - 552 = 472.
INSTANTIATE_TEST_SUITE_P(Screens, StartupScreens,
                         ::testing::Values(ScreenCase{640, 480, 95, 368, 380, "System[Windows 95]"},
                                           ScreenCase{1024, 768, 95, 552, 600, "System[Windows 95]"},
                                           ScreenCase{1024, 768, 31, 552, 600, "System[Windows 3.1]"}));

// The live menu written out: "text=id" items, "-" separators, sub-menus in braces.
std::string Describe(win::HMENU menu) {
  std::ostringstream out;
  const int count = win::GetMenuItemCount(menu);
  // Items are visited by position, because separators and sub-menus cannot be told apart by a
  // command id. An empty menu gives an empty string.
  for (int i = 0; i < count; ++i) {
    // Zeroed for each item, so that an item without text leaves an empty string, which is how a
    // separator is recognised below.
    char text[128] = {};
    win::GetMenuString(menu, static_cast<win::UINT>(i), text, sizeof text, win::MF_BYPOSITION);
    if (i > 0) out << ", ";
    // Checked before the text, since a sub-menu is described by its contents, found by recursion,
    // and has no command of its own to print.
    if (const win::HMENU sub = win::GetSubMenu(menu, i)) {
      out << text << " {" << Describe(sub) << "}";
    } else if (text[0] == '\0') {
      out << "-";
    } else {
      out << text << "=" << win::GetMenuItemID(menu, i);
    }
  }
  return out.str();
}

TEST(StartupMenu, KavmenuHasEveryItemInOrder) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // One string for the whole tree, so a missing, added, moved or renumbered item fails the
  // comparison, as does a misplaced separator.
  const std::string expected =
      "ファイル {画像読込(BMP)=11, 画像保存(BMP)=12, -, 画像再読込=13, 画像破棄=14, -, 画面ｲﾒｰｼﾞ読込=15, -, "
      "終了する=99}, "
      "編集 {取り消し=21, -, 領域設定=22, 領域設定クリア=23, 最適サイズ表示=24, -, 画像切り取り=25, 画像縮小=26, "
      "画像拡大=27, -, 画像貼付=28, 画像貼付(ﾀｲﾙ)=29, -, 画像縮小Ｂ=31, 画像縮小Ｃ=32}, "
      "機能１(ﾌｨﾙﾀ－) {画像反転=110, -, 鏡像(x)=120, 鏡像(y)=130, -, グレー=140, -, "
      "色調(RGB) {色調(RGB)の加減(+-)=151, 色調(RGB)の乗算1(%)=152, 色調(RGB)の乗算2(%)=153}, 色調(YSH)=160, "
      "色調・輝度の補正=155, ガンマ値による補正=156, -, "
      "フィルター {ぼかし=171, シャープ=172, ソフト=173, 輪郭強調=174, 輪郭（エッジ）=175, エンボス=176, "
      "最適（自然）化=177, カスタムフィルター=178}, -, カラー分布 {カラー分布（ＲＧＢ）=191, カラー分布（ＹＳＨ）=192}}, "
      "機能２(移動) {領域移動=210, 領域複写=220}, "
      "機能３(合成) {画像合成１=350, 画像合成２=360, 合成(ｼｬｰﾌﾟ)=340, 合成(ｿﾌﾄ)=370, -, グラデ１=310, グラデ２=320, "
      "グラデ３=330}, "
      "機能４(ﾌｫﾝﾄ) {凸合成=460, 凹合成=470, 凸合成(強)=480}, 終了する=99";
  EXPECT_EQ(Describe(win::GetMenu(editor.State().mainWindow)), expected);
  // The popup menu carries the same two ids, 210 and 220, as the 機能２ sub-menu, so either menu
  // issues the same commands.
  EXPECT_EQ(Describe(editor.State().popupMenu), "領域移動=210, 領域複写=220");
}

TEST(StartupCursor, CodesChooseTheSystemCursors) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // Start-up ends with the normal cursor.
  EXPECT_EQ(win::SystemCursorOf(win::GetCursor()), win::IDC_ARROW);
  // Codes 0 and 7 lie outside the four defined ones and give the arrow, still with a result of 1.
  // Code 0 comes directly after the size-all cursor, so its arrow has to be set anew and cannot be
  // left from the step before.
  const std::pair<int, int> cases[] = {{1, win::IDC_WAIT},    {2, win::IDC_ARROW}, {3, win::IDC_CROSS},
                                       {4, win::IDC_SIZEALL}, {0, win::IDC_ARROW}, {7, win::IDC_ARROW}};
  for (const auto& [code, cursor] : cases) {
    EXPECT_EQ(SetCursorShape(code), 1);
    EXPECT_EQ(win::SystemCursorOf(win::GetCursor()), cursor) << "code " << code;
  }
}

// A stand-in server program that notes each start in a file.
class ServerStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    bin_ = std::filesystem::temp_directory_path() / ("kavora-server-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin_);
    marker_ = bin_ / "started";
    const std::filesystem::path program = bin_ / "XSHARESET.EXE";
    // The script appends rather than overwrites, so the number of lines in the marker is the
    // number of starts.
    std::ofstream(program) << "#!/bin/sh\necho started >> '" << marker_.string() << "'\n";
    ::chmod(program.c_str(), 0755);
    // Copied into a string before PATH is changed, because setenv may invalidate the pointer
    // getenv returned. The test folder then goes in front of the old path, so this program is
    // found first while the shell tools stay reachable.
    oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(bin_);
  }
  static std::string SessionName() { return "server-start-" + std::to_string(::getpid()); }
  int Starts() {
    // The stand-in runs on its own; give it time to write its line (up to
    // 10 s, for a machine under load; it is done in milliseconds otherwise).
    int lines = 0;
    // 1000 waits of 10 ms make up the 10 s. The loop ends as soon as a first line is there, and
    // the result is the count at that moment; with no start at all it is 0 after the full wait.
    for (int i = 0; i < 1000 && (lines = MarkerLines()) == 0; ++i) ::usleep(10000);
    return lines;
  }
  int MarkerLines() const {
    // A marker that does not exist yet leaves the stream failed, so getline yields nothing and the
    // count is 0 without a separate check.
    std::ifstream in(marker_);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }

  std::filesystem::path bin_;
  std::filesystem::path marker_;
  std::string oldPath_;
};

// A window procedure is a plain function with no test object to reach, so the messages go into a
// static list that both it and the test can access.
std::vector<std::pair<win::HWND, win::UINT>>& ServerMessages() {
  static std::vector<std::pair<win::HWND, win::UINT>> messages;
  return messages;
}

win::LRESULT ServerProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  // The message is noted and then still gets the default handling, so recording does not change
  // how it is answered.
  if (message == win::WM_DESTROY && wParam == 0 && lParam == 0) ServerMessages().emplace_back(hwnd, message);
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(ServerStartTest, StartedOnceWhenNoServerWindowExists) {
  // Naming a session is what makes this editor serve one to other programs; the default harness in
  // the next test names none.
  EditorHarness editor({.sessionName = SessionName()});
  ASSERT_EQ(editor.Start(), 1);
  EXPECT_EQ(Starts(), 1);
}

// The server joins the session the editor serves to other programs; an
// editor that serves none starts no server, which could not reach it.
TEST_F(ServerStartTest, NotStartedWhenTheEditorServesNoSession) {
  {
    // The harness lives in its own block, so start-up, exit and teardown all lie before the marker
    // is looked for.
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    editor.ChooseMenu({"終了する"});
    EXPECT_FALSE(editor.Run());
  }
  EXPECT_FALSE(std::filesystem::exists(marker_));
}

TEST_F(ServerStartTest, NotStartedBesideARunningServerWhichIsAskedToCloseAtExit) {
  EditorHarness editor({.sessionName = SessionName()});
  win::WNDCLASS wc;
  wc.lpfnWndProc = ServerProc;
  wc.hInstance = 2;
  wc.lpszClassName = "XShareClass";
  ASSERT_NE(win::RegisterClass(&wc), 0);
  // The window has to exist before Start, since that is when the editor decides whether a server
  // is needed. The harness is already built at this point because the class and window need its
  // session.
  const win::HWND server =
      win::CreateWindowEx(0, "XShareClass", "server", win::WS_OVERLAPPED, 0, 0, 50, 30, 0, 0, 2, nullptr);
  ServerMessages().clear();
  ASSERT_EQ(editor.Start(), 1);
  ::usleep(100000);
  // An absence cannot be waited for, so the pause above gives a script started by mistake time to
  // write its marker.
  EXPECT_FALSE(std::filesystem::exists(marker_));
  editor.ChooseMenu({"終了する"});
  EXPECT_FALSE(editor.Run());
  EXPECT_EQ(editor.ExitCode(), 0);
  // Exactly one request is expected; asserting the count first also keeps the index below within
  // the list.
  ASSERT_EQ(ServerMessages().size(), 1u);
  EXPECT_EQ(ServerMessages()[0].first, server);
}

// The real XSHARESET.EXE, found on the search path, in a session the test
// hosts; or no server program at all.
class RealServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime and data folders lie under the test's temporary folder, which keeps the
    // session's files apart from those of the user running the suite.
    runtime_ = std::filesystem::path(temp_.path()) / "runtime";
    std::filesystem::create_directories(runtime_);
    ::chmod(runtime_.c_str(), 0700);
    std::filesystem::create_directories(std::filesystem::path(temp_.path()) / "empty");
    oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (std::filesystem::path(temp_.path()) / "data").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("XDG_DATA_HOME");
  }
  // The search path: the server's folder, or a folder without it.
  void SearchFor(bool server) {
    ::setenv("PATH",
             (server ? std::string(SERVER_FOLDER) : (std::filesystem::path(temp_.path()) / "empty").string()).c_str(),
             1);
  }
  static std::string SessionName() { return "startup-" + std::to_string(::getpid()); }
  // Serves the session until done() or 10 s have passed.
  static bool Until(EditorHarness& editor, const std::function<bool()>& done) {
    // The server is a separate process that talks to the session, so the session has to be pumped
    // while waiting; sleeping alone would leave its requests unanswered.
    for (int i = 0; i < 10000 && !done(); ++i) {
      editor.Session().PumpUntilIdle();
      ::usleep(1000);
    }
    // Asked once more so that a condition met by the last pump still counts. As done() therefore
    // also runs again after success, it must be repeatable.
    return done();
  }

  TempDir temp_;
  std::filesystem::path runtime_;
  std::string oldPath_;
};

TEST_F(RealServerTest, StartedOnceByTheFirstStartAndGoneWithinASecondOfExit) {
  // Has to come before Start, which searches PATH for the server. It replaces the whole path, so
  // no other folder can supply the program.
  SearchFor(true);
  EditorHarness editor({.sessionName = SessionName()});
  ASSERT_EQ(editor.Start(), 1);
  win::HWND server = 0;
  // The condition also stores the handle it finds, which the later checks use to tell this server
  // from a newly started one.
  ASSERT_TRUE(Until(editor, [&] { return (server = win::FindWindow("XShareClass", nullptr)) != 0; }));
  EXPECT_EQ(win::CurrentStartedPrograms().DetachedCount(), 1u);

  // A second start-up in the same session finds the server and starts none.
  {
    EditorState second;
    EditorScope scope(second);
    ASSERT_EQ(StartEditor(second, editor.State().instance, editor.State().instance, win::SW_SHOW), 1);
    EXPECT_EQ(win::CurrentStartedPrograms().DetachedCount(), 1u);
    // This second state never goes through the program's exit, which is what clears the popup menu
    // for the first one, so the menu is destroyed by hand. The zero keeps the dead handle from
    // being used again.
    win::DestroyMenu(second.popupMenu);
    second.popupMenu = 0;
  }
  // The same handle shows that the first server is still the one in use, not one that replaced it.
  EXPECT_EQ(win::FindWindow("XShareClass", nullptr), server);

  editor.ChooseMenu({"終了する"});
  EXPECT_FALSE(editor.Run());
  EXPECT_EQ(editor.ExitCode(), 0);
  // Taken after Run has returned, so the time the editor itself needs to shut down is not counted
  // against the server's second.
  const auto exited = std::chrono::steady_clock::now();
  // This wait allows up to 10 s, so a slow server is reported by the time limit below: one that
  // ends after 3 s passes here and fails there.
  EXPECT_TRUE(Until(editor, [&] { return win::CurrentStartedPrograms().RunningCount() == 0; }));
  EXPECT_LT(std::chrono::steady_clock::now() - exited, std::chrono::seconds(1));
  // Checked apart from the process count, because the session may still have to be pumped before
  // it drops the window of a program that has ended.
  EXPECT_TRUE(Until(editor, [&] { return !win::IsWindow(server); }));
}

TEST_F(RealServerTest, TheEditorStartsAndExitsAsUsualWithNoServerProgram) {
  SearchFor(false);
  EditorHarness editor({.sessionName = SessionName()});
  ASSERT_EQ(editor.Start(), 1);
  // A server program that cannot be found is not an error: Start has still returned 1, and nothing
  // is counted as started.
  EXPECT_EQ(win::CurrentStartedPrograms().DetachedCount(), 0u);
  EXPECT_EQ(win::FindWindow("XShareClass", nullptr), 0);
  editor.ChooseMenu({"終了する"});
  EXPECT_FALSE(editor.Run());
  EXPECT_EQ(editor.ExitCode(), 0);
}

// A panel procedure that keeps the commands it receives.
std::vector<int>& PanelCommands() {
  static std::vector<int> commands;
  return commands;
}

win::LRESULT RecordingPanel(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  // Commands are kept and end here, while other messages get the default handling, so the window
  // otherwise behaves as usual.
  if (message == win::WM_COMMAND) {
    PanelCommands().push_back(static_cast<int>(wParam));
    return 0;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(StartupKeyboard, TheFilterPanelTakesTheTableKeysWhileItIsOpen) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  EditorState& state = editor.State();
  const win::HWND panel = win::CreateWindowEx(0, kPopupWindowClass, "カスタムフィルター",
                                              win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE, 0, 0, 200, 100,
                                              state.mainWindow, 0, state.instance, nullptr);
  // The slot tells the editor which window is the filter panel, and the procedure entry says who
  // gets its messages. Both are filled after the window is created, so messages sent during
  // creation do not reach the recorder.
  state.panels[PanelKind::CustomFilter] = panel;
  state.panels.procedures[static_cast<int>(PanelKind::CustomFilter)] = RecordingPanel;
  PanelCommands().clear();
  // Keys typed while the main window has the focus still go to the panel.
  win::SetFocus(state.mainWindow);
  // Each entry pairs keys with the command expected from them; with two keys, the first is held
  // down during the second. Tab alone gives 901, for example, and Shift with Tab gives 902.
  const std::pair<std::vector<win::UINT>, int> cases[] = {{{win::VK_RETURN}, 909},
                                                          {{win::VK_TAB}, 901},
                                                          {{win::VK_DOWN}, 903},
                                                          {{win::VK_UP}, 905},
                                                          {{win::VK_F1}, 951},
                                                          {{win::VK_SHIFT, win::VK_TAB}, 902},
                                                          {{win::VK_SHIFT, win::VK_UP}, 906},
                                                          {{win::VK_SHIFT, win::VK_LEFT}, 907}};
  std::vector<int> expected;
  for (const auto& [keys, command] : cases) {
    // The keys are copied into the lambda because it runs later, inside Run, when this turn of the
    // loop is over.
    editor.Then([&editor, keys = keys] {
      // The modifier goes down before the stroke and comes up after it. Without the release, Shift
      // would still be held for the next case.
      if (keys.size() == 2) editor.Session().InjectKey(keys[0], true);
      editor.Session().InjectKeyStroke(keys.back());
      if (keys.size() == 2) editor.Session().InjectKey(keys[0], false);
    });
    expected.push_back(command);
  }
  editor.Run();
  // Comparing the whole list checks the order as well, and that no key produced a second command.
  EXPECT_EQ(PanelCommands(), expected);

  // Closed, the panel no longer takes the keys.
  win::DestroyWindow(panel);
  // The test filled the slot itself, so it empties it too; otherwise the slot would still name a
  // destroyed window.
  state.panels[PanelKind::CustomFilter] = 0;
  PanelCommands().clear();
  editor.Key(win::VK_RETURN);
  editor.Run();
  EXPECT_TRUE(PanelCommands().empty());
}

TEST(StartupPanels, PopupProcedureRoutesByTheSlotHoldingTheWindow) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  EditorState& state = editor.State();
  const win::HWND panel = win::CreateWindowEx(0, kPopupWindowClass, "panel", win::WS_POPUP, 0, 0, 50, 50,
                                              state.mainWindow, 0, state.instance, nullptr);
  PanelCommands().clear();
  win::SendMessage(panel, win::WM_COMMAND, 5491, 0);  // no slot holds it yet
  // The same message is sent before and after the slot and its procedure are filled. Only the
  // second may be recorded, so the expected list holds 5491 once.
  state.panels[PanelKind::RgbDistribution] = panel;
  state.panels.procedures[static_cast<int>(PanelKind::RgbDistribution)] = RecordingPanel;
  win::SendMessage(panel, win::WM_COMMAND, 5491, 0);
  EXPECT_EQ(PanelCommands(), std::vector<int>{5491});
}

// A word stored at an offset reads back only where the window has extra
// bytes; past their end it is not kept and reads as 0.
bool KeepsWordAt(win::HWND hwnd, int offset) {
  win::SetWindowWord(hwnd, offset, 0xBEEF);
  // The test value is not 0, so it cannot be confused with what a read past the extra bytes gives.
  // The word stays overwritten, so use this only on windows whose extra bytes the test does not
  // need.
  return win::GetWindowWord(hwnd, offset) == 0xBEEF;
}

TEST(StartupClasses, OnlyThePopupClassGivesItsWindowsSixteenExtraBytes) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // The picture is loaded so that a display window exists to be checked at the end.
  LoadPattern(editor, 8, 6);
  EditorState& state = editor.State();
  const win::HWND panel = win::CreateWindowEx(0, kPopupWindowClass, "panel", win::WS_POPUP, 0, 0, 50, 50,
                                              state.mainWindow, 0, state.instance, nullptr);
  EXPECT_TRUE(KeepsWordAt(panel, 0));
  // Sixteen bytes have offsets 0 to 15, so the word at 14 fills the last two and the word at 16 is
  // the first one outside.
  EXPECT_TRUE(KeepsWordAt(panel, 14));
  EXPECT_FALSE(KeepsWordAt(panel, 16));
  EXPECT_FALSE(KeepsWordAt(state.mainWindow, 0));
  ASSERT_NE(state.displayWindow, 0);
  EXPECT_FALSE(KeepsWordAt(state.displayWindow, 0));
}

TEST(StartupExit, ClosingTheMainWindowEndsTheProgramWithCodeZero) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  // Kept before closing, so that the old handle can still be asked about after the program has
  // ended.
  const win::HWND main = editor.State().mainWindow;
  editor.ClickSystemClose(main);
  EXPECT_FALSE(editor.Run());
  EXPECT_EQ(editor.ExitCode(), 0);
  EXPECT_FALSE(win::IsWindow(main));
  EXPECT_EQ(editor.State().popupMenu, 0);
}

}  // namespace
}  // namespace kavora::testing

namespace kavora::testing {
namespace {

TEST(StartupIcons, TheEditorsClassesCarryKaviconAndTheTaskbarShowsIt) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const EditorState& state = editor.State();
  const win::HICON icon = win::LoadIcon(state.instance, "KAVICON");
  ASSERT_NE(icon, 0);
  EXPECT_EQ(*win::IconPixels(icon), EditorIconPixels());
  for (const char* name : {"KavMainWClass", "KavDispWClass", "KavPopupWClass"}) {
    win::WNDCLASS wc;
    ASSERT_TRUE(win::GetClassInfo(state.instance, name, &wc)) << name;
    // The handles are compared, not the pixels: each class must carry the very icon LoadIcon
    // returned for this instance.
    EXPECT_EQ(wc.hIcon, icon) << name;
  }
  // The debug window is the contrast, as its class has the system's application icon instead of
  // KAVICON.
  EXPECT_EQ(win::GetClassIcon(editor.FindTopWindow("KavorDebugWin")), win::LoadIcon(0, win::IDI_APPLICATION));
  EXPECT_NE(win::LoadIcon(0, "HUETABICON"), 0);
  EXPECT_NE(win::LoadIcon(0, "XSHAREICON"), 0);

  // The main window's taskbar button starts with the icon at half size.
  const win::HWND taskbar = editor.FindTopWindow("Shell_TrayWnd");
  ASSERT_NE(taskbar, 0);
  win::RECT client;
  win::GetClientRect(taskbar, &client);
  const std::vector<win::TaskbarButton> buttons = win::LayoutTaskbar(editor.Session(), client.right);
  const auto button = std::find_if(buttons.begin(), buttons.end(),
                                   [&](const win::TaskbarButton& b) { return b.window == state.mainWindow; });
  ASSERT_NE(button, buttons.end());
  // The 16-pixel icon sits 4 pixels in from the button's left edge and is centred in its height.
  // For a button from 4 to 26 the top is (4 + 26 - 16) / 2 = 7, with 3 pixels free above and
  // below.
  const win::POINT corner =
      editor.ScreenOfClient(taskbar, {button->rect.left + 4, (button->rect.top + button->rect.bottom - 16) / 2});
  const std::vector<std::uint32_t> pixels = EditorIconPixels();
  int compared = 0;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      // Half size means every second pixel of every second row of the 32 by 32 icon. Row 3, column
      // 5 reads index 2 * 3 * 32 + 10 = 202, which is column 10 of row 6.
      const std::uint32_t p = pixels[static_cast<std::size_t>(2 * row * 32 + 2 * column)];
      // Where the icon is fully transparent the button's own face shows through, so there is no
      // icon colour to compare.
      if ((p >> 24) == 0) continue;
      const Rgb expected{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                         static_cast<int>(p & 0xFF)};
      ASSERT_EQ(ScreenPixel(editor.Session(), corner.x + column, corner.y + row), expected) << column << "," << row;
      ++compared;
    }
  }
  // Of 256 positions more than 200 must have been compared; otherwise a nearly transparent icon
  // would pass with hardly any check.
  EXPECT_GT(compared, 200);
}

}  // namespace
}  // namespace kavora::testing

namespace kavora::testing {
namespace {

TEST(EditorEntry, OpensTheFileNamedAtStartAndClosesItsWindowsAtTheEnd) {
  win::ScopedGlobalHeap heap;
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "kavora-entry-test.bmp";
  WriteTestBmp(path, 12, 9, Pattern);
  // The pass with the file has to come first, since the second pass deletes it. That also leaves
  // no test file behind.
  for (const bool exists : {true, false}) {
    if (!exists) std::filesystem::remove(path);
    win::AssembledSession session;
    {
      // The editor's block ends before the session's, so the session can still be asked whether
      // the editor's windows are gone. The heap lies outside both, so its block count can be read
      // afterwards.
      Editor editor;
      // Start succeeds in both passes: a named file that is missing leaves the editor running
      // without a document.
      ASSERT_TRUE(editor.Start(path.string()));
      const EditorState& state = CurrentEditor();
      EXPECT_EQ(state.displayWindow != 0, exists);
      EXPECT_EQ(state.fileKind, exists ? kBmpDocument : kNoDocument);
      if (exists) {
        EXPECT_EQ(win::GetWindowText(state.displayWindow), path.string());
        EXPECT_EQ(PixelOf(state.currentImage, 11, 8), Pattern(11, 8));
      }
      EXPECT_EQ(editor.MainWindow(), win::FindWindow("KavMainWClass", nullptr));
    }
    // The editor's windows went with it, and the document's memory.
    EXPECT_EQ(win::FindWindow("KavMainWClass", nullptr), 0);
    EXPECT_EQ(win::FindWindow("KavDispWClass", nullptr), 0);
    EXPECT_EQ(heap.heap().BlockCount(), 0u);
    // Cleared at the end of each pass, so that no log sink set during one carries over into the
    // next.
    SetDebugLogSink(nullptr);
  }
}

}  // namespace
}  // namespace kavora::testing

namespace kavora::testing {
namespace {

// A headless backend that keeps the icon given for the native window.
class IconBackend : public win::HeadlessBackend {
 public:
  // Keeps a reference to the test's vector, because the session takes ownership of the backend and
  // the test could not easily read it from there. The vector must outlive the backend.
  explicit IconBackend(std::vector<std::uint32_t>& icon) : icon_(icon) {}
  void SetIcon(const std::vector<std::uint32_t>& pixels, int size) override {
    // Icons of other sizes are passed over, so a later call with a different size cannot overwrite
    // the one being checked.
    if (size == 32) icon_ = pixels;
  }

 private:
  std::vector<std::uint32_t>& icon_;
};

TEST(StartupIcons, TheNativeWindowGetsKavicon) {
  win::ScopedGlobalHeap heap;
  // Declared before the session, so it is destroyed after the session and the backend that writes
  // to it.
  std::vector<std::uint32_t> icon;
  win::AssembledSession session({}, std::make_unique<IconBackend>(icon));
  {
    Editor editor;
    ASSERT_TRUE(editor.Start(""));
  }
  EXPECT_EQ(icon, EditorIconPixels());
  SetDebugLogSink(nullptr);
}

// The suite's moving-memory run (KAVORA_TEST_MOVE_MEMORY=1) really starts
// every editor with moving memory, and only then.
TEST(StartupMemory, TheMovingRunOfTheSuiteMovesMemoryInEveryEditor) {
  const char* saved = std::getenv("KAVORA_TEST_MOVE_MEMORY");
  // The value is copied before setenv can invalidate the pointer. The pointer itself is used later
  // only to tell an unset variable from an empty one.
  const std::string previous = saved != nullptr ? saved : "";
  for (const bool moving : {true, false}) {
    // Set before the harness is built, so the editor below starts under the mode being tested.
    setenv("KAVORA_TEST_MOVE_MEMORY", moving ? "1" : "0", 1);
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    EXPECT_EQ(editor.Heap().MovingMode(), moving);
  }
  // Restores the earlier value, or removes the variable if there was none, so the rest of the
  // suite keeps the mode it was run with.
  if (saved != nullptr) setenv("KAVORA_TEST_MOVE_MEMORY", previous.c_str(), 1);
  else unsetenv("KAVORA_TEST_MOVE_MEMORY");
}

}  // namespace
}  // namespace kavora::testing
