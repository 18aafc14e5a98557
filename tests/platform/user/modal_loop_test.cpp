// The modal message box: its own loop keeps timers and painting of other
// windows alive, disables its owner, and answers by keyboard and mouse.
#include <string>
#include <vector>

#include "platform/kernel/message_box.h"
#include "platform/text/code_page_width.h"
#include "platform/user/message_box_window.h"
#include "platform/user/modal_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system_text.h"
#include "platform/user/timer.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// These tests run MessageBox and RunModalLoop inside a session and answer them from within.
// Neither call returns until its loop ends, so a test hands its actions to WhenIdle first, and the
// loop runs them whenever it has nothing left to do. ButtonCentre lays the box out again from
// text_ and type_, so both must match what goes to MessageBox, or clicks land elsewhere. After the
// call the tests check the answer and what the loop left behind.
class ModalLoopTest : public SessionTest {
 protected:
  // Searches by window class with any title; 0 means no box is open, which the tests use to see
  // that it has closed.
  HWND FindBox() { return FindWindow("#MessageBox", nullptr); }
  POINT ButtonCentre(HWND box, int index) {
    const MessageBoxLayout real =
        LayoutMessageBox(text_, type_, SystemTextHeight(), SystemTextWidth, MessageBoxLineLimit(*session_));
    const RECT& b = real.buttons[static_cast<std::size_t>(index)].rect;
    // Button rectangles are relative to the box's client area, while InjectClick takes screen
    // coordinates, hence the conversion below.
    POINT p{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    ClientToScreen(box, &p);
    return p;
  }
  std::string text_ = "メモリーが足りません";
  UINT type_ = MB_OK;
};

TEST_F(ModalLoopTest, TimersAndPaintingGoOnWhileTheBoxIsOpenAndEnterAnswersOk) {
  const HWND owner = MakeWindow("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
  int ticks = 0;
  int paints = 0;
  bool ownerDisabled = false;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_TIMER) ++ticks;
    if (m == WM_PAINT) {
      ++paints;
      PAINTSTRUCT ps;
      // BeginPaint validates the window; without it WM_PAINT would keep coming and the idle steps
      // would never get their turn.
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      return 0;
    }
    return DefWindowProc(h, m, w, l);
  };
  // Works off the messages of creating the owner, its first paint included, so that the count
  // reset below covers just the time from the box on.
  session_->PumpUntilIdle();
  paints = 0;
  SetTimer(owner, 7777, 300, nullptr);
  // One step per idle moment: the first tick is dispatched before the clock moves again. Two
  // advances of 300 against a 300 ms timer give exactly 2 ticks, the second with a repaint asked
  // for, and only then does Enter close the box.
  WhenIdle({[&] {
              ownerDisabled = !IsWindowEnabled(owner);
              EXPECT_NE(FindBox(), 0);
              EXPECT_EQ(GetActiveWindow(), FindBox());
              session_->GetBackend().AdvanceClock(300);
            },
            [&] {
              InvalidateRect(owner, nullptr, TRUE);
              session_->GetBackend().AdvanceClock(300);
            },
            [&] { session_->InjectKeyStroke(VK_RETURN); }});
  const int answer = MessageBox(owner, text_.c_str(), "画像処理メモリー", MB_OK);
  EXPECT_EQ(answer, IDOK);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_EQ(ticks, 2);
  // A lower bound, since a box opening and closing above the owner may cause further paints.
  EXPECT_GE(paints, 1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(FindBox(), 0);
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalLoopTest, AnswersByButtonKeyAndCloseBox) {
  struct Case {
    const char* name;
    UINT type;
    int button;  // clicked button, or -1
    UINT key;    // key pressed instead, or 0
    bool close;  // WM_CLOSE instead
    int answer;
  };
  const Case cases[] = {
      {"ok click", MB_OK, 0, 0, false, IDOK},
      {"cancel click", MB_OKCANCEL, 1, 0, false, IDCANCEL},
      {"ok of two", MB_OKCANCEL, 0, 0, false, IDOK},
      {"escape cancels", MB_OKCANCEL, -1, VK_ESCAPE, false, IDCANCEL},
      {"tab then enter", MB_YESNO, -1, VK_TAB, false, IDNO},
      {"close box of ok box", MB_OK, -1, 0, true, IDOK},
      {"close box of yes/no", MB_YESNO, -1, 0, true, IDNO},
  };
  for (const Case& c : cases) {
    // ButtonCentre reads type_; button 1 exists only if the layout is made for two buttons.
    type_ = c.type;
    WhenIdle({[&] {
      const HWND box = FindBox();
      ASSERT_NE(box, 0);
      // A button index of 0 or more decides first, then a key, and a row with neither posts
      // WM_CLOSE.
      if (c.button >= 0) {
        const POINT p = ButtonCentre(box, c.button);
        session_->InjectClick(p.x, p.y);
      } else if (c.key != 0) {
        session_->InjectKeyStroke(c.key);
        // Tab moves from Yes to No and Enter presses the focused button, so IDNO shows that the
        // focus really moved.
        if (c.key == VK_TAB) session_->InjectKeyStroke(VK_RETURN);
      } else {
        PostMessage(box, WM_CLOSE, 0, 0);
      }
    }});
    EXPECT_EQ(MessageBox(0, text_.c_str(), "caption", c.type), c.answer) << c.name;
    // No step left over means that the box waited for its step instead of returning early.
    EXPECT_EQ(IdleStepsLeft(), 0u) << c.name;
    EXPECT_EQ(FindBox(), 0) << c.name;
  }
}

// Eight pixels a code-page unit: a half-width character 8, any other 16.
int EightPerUnit(const std::string& text) { return static_cast<int>(CodePageLength(text)) * 8; }

// At 8 pixels a unit, limit 48 holds 6 units: "abc de" would fit, but the break goes back to the
// blank, which stays on the first line. Limit 96 holds 12 units, exactly "/tmp/folder/", so a line
// as wide as the limit still fits. In 40 pixels "/ab/" takes 32 and the next character would make
// 48. A single character wider than the limit keeps a line of its own.
TEST(MessageBoxLayout, ALineWiderThanTheLimitIsBrokenAfterASlashOrBlankElseBetweenCharacters) {
  struct Case {
    const char* text;
    int limit;
    std::vector<std::string> lines;
  } cases[] = {
      {"short\nlines", 80, {"short", "lines"}},
      {"/tmp/folder/name.bmp", 96, {"/tmp/folder/", "name.bmp"}},
      {"abc defgh", 48, {"abc ", "defgh"}},
      {"あいうえおかきくけこ", 64, {"あいうえ", "おかきく", "けこ"}},
      {"/ab/あいうえお", 40, {"/ab/", "あい", "うえ", "お"}},
      {"あ", 8, {"あ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const MessageBoxLayout layout = LayoutMessageBox(c.text, MB_OK, 16, EightPerUnit, c.limit);
    EXPECT_EQ(layout.lines, c.lines);
  }
}

// A name longer than the screen is wide: the box stays on the screen, the
// whole text in its lines, and its button can be pressed.
TEST_F(ModalLoopTest, ABoxWithATextWiderThanTheScreenFitsTheScreen) {
  std::string name = "/tmp";
  // Each round adds a slash and ten full-width characters, 21 units, so the path grows to 4 + 40 *
  // 21 = 844 units without a blank.
  for (int i = 0; i < 40; ++i) name += "/ながいフォルダの名前";
  text_ = name + "/画像.bmp\n画像ファイルが壊れています";
  WhenIdle({[&] {
    const HWND box = FindBox();
    ASSERT_NE(box, 0);
    RECT r;
    GetWindowRect(box, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, session_->Options().screenWidth);
    const MessageBoxLayout layout =
        LayoutMessageBox(text_, type_, SystemTextHeight(), SystemTextWidth, MessageBoxLineLimit(*session_));
    std::string joined;
    for (const std::string& line : layout.lines) joined += line;
    // Only the line feed is missing from the joined lines; slashes at the breaks are kept.
    EXPECT_EQ(joined, name + "/画像.bmp画像ファイルが壊れています");
    const POINT p = ButtonCentre(box, 0);
    session_->InjectClick(p.x, p.y);
  }});
  EXPECT_EQ(MessageBox(0, text_.c_str(), "画像読込", MB_OK), IDOK);
  EXPECT_EQ(IdleStepsLeft(), 0u);
  EXPECT_EQ(FindBox(), 0);
}

// Quitting inside the box ends it as if cancelled, but the box must not swallow the quit: the
// outer pump still returns false and the code 3 is kept.
TEST_F(ModalLoopTest, QuitEndsTheModalLoopAndReachesTheOuterLoop) {
  WhenIdle({[&] { PostQuitMessage(3); }});
  EXPECT_EQ(MessageBox(0, "x", "y", MB_OKCANCEL), IDCANCEL);
  EXPECT_FALSE(session_->PumpUntilIdle());
  EXPECT_EQ(session_->QuitCode(), 3);
}

TEST_F(ModalLoopTest, WithoutASessionTheBoxWritesCaptionAndTextToStandardError) {
  // Without a session there is no loop to wait in, so MessageBox answers IDOK by itself.
  session_.reset();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(0, "ﾒﾓﾘｰ不足", "画像処理メモリー", MB_OK), IDOK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "画像処理メモリー: ﾒﾓﾘｰ不足\n");
}

// The owner passed is a child window, yet its top-level window is the one disabled. The value
// given to EndModalLoop becomes the result of RunModalLoop, and the windows that were disabled are
// enabled again by then.
TEST_F(ModalLoopTest, RunModalLoopDisablesTheOwnerOrWithoutOneEveryOtherWindow) {
  const HWND owner = MakeWindow("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
  const HWND ownerChild = MakeChild(owner, 1, {0, 0, 20, 20});
  const HWND other = MakeWindow("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 0, 700, 200});
  for (const bool withOwner : {true, false}) {
    const HWND dialog =
        MakeWindow("dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 200, 200}, withOwner ? ownerChild : 0);
    WhenIdle({[&] {
      EXPECT_TRUE(InModalLoop(dialog));
      EXPECT_FALSE(IsWindowEnabled(owner));
      // True in the round with an owner, where the unrelated window stays usable, and false in the
      // round without one.
      EXPECT_EQ(IsWindowEnabled(other) != FALSE, withOwner);
      EXPECT_TRUE(IsWindowEnabled(dialog));
      EndModalLoop(dialog, 17);
    }});
    EXPECT_EQ(RunModalLoop(dialog, withOwner ? ownerChild : 0), 17);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_FALSE(InModalLoop(dialog));
    // Each round makes its own dialog, so the first one must not linger among the windows of the
    // second.
    DestroyWindow(dialog);
  }
}

}  // namespace
}  // namespace win::testing
