/*
 * Plays short input scripts against a session and a window that records the messages it gets, then
 * compares that record, the quit code or the failure text with what the script asked for. The
 * fixture builds session and window; Play parses the text, hangs the player on the session's idle
 * hook and runs an ordinary message loop until a quit message ends it. The window procedure stores
 * what arrives through gSeen, which is therefore set before the window is created and cleared only
 * after the session is gone.
 */
#include "platform/script/input_script_player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assembly/assembled_session.h"
#include "platform/gdi/gdi_object_table.h"
#include "platform/kernel/global_memory.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace win {
namespace {

// What the test window saw, in order.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// A window procedure has no parameter for test data, so it reaches the running fixture's seen_
// through this pointer.
std::vector<Seen>* gSeen = nullptr;

// The words a mouse message packs into the low 32 bits of its lParam.
WORD LowWord(LPARAM lParam) { return LOWORD(static_cast<DWORD>(lParam)); }
WORD HighWord(LPARAM lParam) { return HIWORD(static_cast<DWORD>(lParam)); }

// Listed messages are stored and swallowed with 0. Destroying the window posts quit code 0, which
// ends the loop in Play.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_TIMER: gSeen->push_back({message, wParam, lParam}); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    SessionOptions options;
    options.screenWidth = 320;
    options.screenHeight = 240;
    options.system = 31;
    session_ = std::make_unique<AssembledSession>(options);
    gSeen = &seen_;
    WNDCLASS wc;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "ScriptTarget";
    RegisterClass(&wc);
    // A popup without frame: client (0,0) is screen (100,50).
    window_ = CreateWindowEx(0, "ScriptTarget", "target", WS_POPUP | WS_VISIBLE, 100, 50, 100, 100, 0, 0, 1, nullptr);
    SetFocus(window_);
  }
  ~PlayerTest() override {
    // The session goes first, while seen_ and gSeen still stand, since a message sent during
    // teardown would be written through them.
    session_.reset();
    gSeen = nullptr;
  }

  // Runs the program's loop with the script until it quits; the quit code.
  int Play(std::string_view text) {
    // The size must match the session's screen: the parser refuses coordinates outside it.
    ScriptParseResult parsed = ParseInputScript(text, "t.txt", {320, 240});
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    player_ = std::make_unique<InputScriptPlayer>(*session_, parsed.script, nullptr);
    player_->SetMainWindow(window_);
    // Nothing else drives the player, so steps run only when the session calls this hook from the
    // loop below.
    session_->SetIdleHook([this] { return player_->OnIdle(); });
    MSG msg;
    // GetMessage returns 0 on WM_QUIT, whose wParam is the quit code. TranslateMessage is what
    // turns key presses into WM_CHAR.
    while (GetMessage(&msg, 0, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
  }

  std::vector<Seen> Only(UINT message) const {
    std::vector<Seen> out;
    for (const Seen& s : seen_)
      if (s.message == message) out.push_back(s);
    return out;
  }

  // The heap and the GDI table are declared before the session so that they are built before it
  // and destroyed after it.
  ScopedGlobalHeap heap_;
  ScopedGdiTable gdi_;
  std::unique_ptr<AssembledSession> session_;
  std::unique_ptr<InputScriptPlayer> player_;
  std::vector<Seen> seen_;
  HWND window_ = 0;
};

TEST_F(PlayerTest, MouseStepsArriveInClientCoordinates) {
  EXPECT_EQ(Play("click 110 60\ndown 120 70 right\nquit\n"), 0);
  auto downs = Only(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  // Screen (110,60) less the window's corner (100,50) gives client (10,10).
  EXPECT_EQ(LowWord(downs[0].lParam), 10);
  EXPECT_EQ(HighWord(downs[0].lParam), 10);
  ASSERT_EQ(Only(WM_LBUTTONUP).size(), 1u);
  auto right = Only(WM_RBUTTONDOWN);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(LowWord(right[0].lParam), 20);
}

TEST_F(PlayerTest, DragMovesInStepsOfAtMostFourPixels) {
  Play("drag 100 50 110 53\nquit\n");
  std::vector<int> xs;
  bool pressed = false;
  for (const Seen& s : seen_) {
    if (s.message == WM_LBUTTONDOWN) pressed = true;
    // Only moves between press and release count; the move that brings the pointer to the start is
    // left out.
    if (s.message == WM_MOUSEMOVE && pressed) xs.push_back(LowWord(s.lParam));
    if (s.message == WM_LBUTTONUP) {
      EXPECT_EQ(LowWord(s.lParam), 10);
      EXPECT_EQ(HighWord(s.lParam), 3);
      pressed = false;
    }
  }
  ASSERT_FALSE(xs.empty());
  // The drag starts at client x 0 and ends at 10, so steps of at most 4 need three moves or more,
  // such as 4, 8, 10.
  int last = 0;
  for (int x : xs) {
    EXPECT_LE(x - last, 4);
    last = x;
  }
  EXPECT_EQ(xs.back(), 10);
}

TEST_F(PlayerTest, WheelTurnsNotchesOverTheWindow) {
  Play("wheel 150 100 -2\nquit\n");
  auto wheels = Only(WM_MOUSEWHEEL);
  ASSERT_EQ(wheels.size(), 1u);
  // The turn is the signed high word of wParam: two notches towards the user arrive as one message
  // with -240.
  EXPECT_EQ(static_cast<short>(HIWORD(static_cast<DWORD>(wheels[0].wParam))), -2 * WHEEL_DELTA);
  EXPECT_EQ(LowWord(wheels[0].lParam), 150);  // screen coordinates
}

TEST_F(PlayerTest, KeysAndJapaneseTextReachTheFocus) {
  Play("key a\ntype 画像ab\nquit\n");
  auto keys = Only(WM_KEYDOWN);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>('A'));
  std::u32string typed;
  for (const Seen& s : Only(WM_CHAR)) typed += static_cast<char32_t>(s.wParam);
  // A search, not an equality, because the key step before may add a character of its own.
  EXPECT_NE(typed.find(U"画像ab"), std::u32string::npos);
}

TEST_F(PlayerTest, WaitAdvancesTheVirtualClockFiringTimersInOrder) {
  SetTimer(window_, 7, 300, nullptr);
  const DWORD start = GetTickCount();
  Play("wait 299\nidle\nwait 1000\nquit\n");
  // 299 + 1000 ms on the virtual clock; the first wait stops 1 ms before the timer is due.
  EXPECT_EQ(GetTickCount() - start, 1299u);
  auto ticks = Only(WM_TIMER);
  // Due at 300, 600, 900 and 1200: four ticks, none before 300 ms.
  EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(PlayerTest, FailedCheckEndsWithCodeThreeAndNamesTheLine) {
  EXPECT_EQ(Play("expect-window ScriptTarget target\nexpect-window ScriptTarget other\nclick 110 60\n"), 3);
  EXPECT_EQ(player_->Failure(),
            "t.txt:2: expected a top-level window of class ScriptTarget titled \"other\", found none");
  EXPECT_TRUE(Only(WM_LBUTTONDOWN).empty());
}

TEST_F(PlayerTest, ExpectNoWindowFailsWhenOneExists) {
  EXPECT_EQ(Play("expect-no-window Nothing\nexpect-no-window ScriptTarget\n"), 3);
  EXPECT_EQ(player_->Failure(), "t.txt:2: expected no top-level window of class ScriptTarget, found one");
}

TEST_F(PlayerTest, ScreenshotIsWritten) {
  std::string path = (std::filesystem::temp_directory_path() / "kavora_player_shot.png").string();
  // A picture left by an earlier run would otherwise satisfy the check below.
  std::filesystem::remove(path);
  EXPECT_EQ(Play("screenshot " + path + "\nquit\n"), 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace win
