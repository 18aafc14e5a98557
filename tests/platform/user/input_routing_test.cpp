// Injected input through hit-testing, capture, activation and focus.
#include <vector>

#include "platform/kernel/message_box.h"
#include "platform/user/input_state.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// Injects mouse and keyboard input and checks which window gets which message, in whose
// coordinates, and where activation, focus and capture end up. Record installs a handler that
// stores the chosen messages in seen_ as Seen values and passes them all on to DefWindowProc, so
// the default behaviour still takes place. Injected input is handled in PumpUntilIdle, so the
// tests pump before they compare. Calls such as SetFocus act at once and need no pump.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  int x;
  int y;
  bool operator==(const Seen&) const = default;
};

class InputRoutingTest : public SessionTest {
 protected:
  // Replaces the earlier handler but leaves seen_ as it is, so a test that records again clears it
  // first. The list is captured by value because the handler outlives the caller's temporary.
  void Record(const std::vector<UINT>& messages) {
    TestHandler() = [this, messages](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (std::find(messages.begin(), messages.end(), m) != messages.end()) {
        // The coordinates are read as signed halves of lParam; for messages without a position,
        // such as the focus ones, they are 0 when lParam is 0.
        seen_.push_back({h, m, w, GET_X_LPARAM(l), GET_Y_LPARAM(l)});
      }
      return DefWindowProc(h, m, w, l);
    };
  }
  std::vector<Seen> seen_;
};

TEST_F(InputRoutingTest, MouseMessagesCarryClientCoordinatesAndButtonFlags) {
  // Client origin of a WS_POPUP | WS_CAPTION window at (100, 50): (101, 71).
  const HWND hwnd = MakeWindow("w", WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 50, 300, 250});
  Record({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN});
  // Screen (111, 81) less the client origin (101, 71) gives (10, 10).
  session_->InjectMouseMove(111, 81);
  session_->InjectMouseButton(MouseButton::Left, true, 111, 81);
  session_->InjectMouseMove(121, 91);
  session_->InjectKey(VK_SHIFT, true);
  session_->InjectMouseMove(122, 92);
  // Shift is released before the button, so the WM_LBUTTONUP below carries no flags. A press
  // includes its own button in the flags and a release does not.
  session_->InjectKey(VK_SHIFT, false);
  session_->InjectMouseButton(MouseButton::Left, false, 122, 92);
  session_->InjectMouseButton(MouseButton::Right, true, 101, 71);
  session_->PumpUntilIdle();
  EXPECT_EQ(seen_, (std::vector<Seen>{{hwnd, WM_MOUSEMOVE, 0, 10, 10},
                                      {hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 10, 10},
                                      {hwnd, WM_MOUSEMOVE, MK_LBUTTON, 20, 20},
                                      {hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 21, 21},
                                      {hwnd, WM_LBUTTONUP, 0, 21, 21},
                                      {hwnd, WM_RBUTTONDOWN, MK_RBUTTON, 0, 0}}));
}

TEST_F(InputRoutingTest, CaptureGetsMouseOutsideItselfInItsOwnCoordinates) {
  const HWND a = MakeWindow("a", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND b = MakeWindow("b", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  Record({WM_MOUSEMOVE, WM_LBUTTONUP});
  SetCapture(a);
  EXPECT_EQ(GetCapture(), a);
  session_->InjectMouseMove(250, 10);
  // The first move has to be handled while a still holds the capture, so this pump must come
  // before ReleaseCapture.
  session_->PumpUntilIdle();
  ReleaseCapture();
  session_->InjectMouseMove(251, 10);
  session_->PumpUntilIdle();
  // The point (250, 10) is over b, yet a gets it, counted from its own corner at 0. After the
  // release b gets x 251 - 200 = 51.
  EXPECT_EQ(seen_, (std::vector<Seen>{{a, WM_MOUSEMOVE, 0, 250, 10}, {b, WM_MOUSEMOVE, 0, 51, 10}}));
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(InputRoutingTest, NonClientMouseGoesAsNcMessagesWithHitCodes) {
  const HWND hwnd = MakeWindow("w", WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 50, 300, 250});
  // Client moves are recorded too, so the count of two below also shows that none was sent.
  Record({WM_NCMOUSEMOVE, WM_MOUSEMOVE});
  session_->InjectMouseMove(200, 55);   // caption
  session_->InjectMouseMove(100, 150);  // border
  session_->PumpUntilIdle();
  ASSERT_EQ(seen_.size(), 2u);
  // The non-client messages keep screen coordinates, and wParam holds the hit code in place of the
  // button flags.
  EXPECT_EQ(seen_[0], (Seen{hwnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(HTCAPTION), 200, 55}));
  EXPECT_EQ(seen_[1], (Seen{hwnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(HTBORDER), 100, 150}));
}

TEST_F(InputRoutingTest, PressActivatesAndRaisesTheWindowUnderThePointer) {
  const HWND back = MakeWindow("back", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
  const HWND front = MakeWindow("front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 400});
  EXPECT_EQ(GetActiveWindow(), front);
  // Only back lies under this point; the check at (150, 150), where both windows overlap, shows
  // that it was also raised.
  session_->InjectClick(50, 50);
  session_->PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), back);
  EXPECT_EQ(GetFocus(), back);
  EXPECT_EQ(WindowFromPoint({150, 150}), back);
}

TEST_F(InputRoutingTest, KeysGoToTheFocusAndTextArrivesAsOneCharPerCodePoint) {
  const HWND top = MakeWindow("w", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 300, 300});
  const HWND edit = MakeChild(top, 5001, {10, 10, 100, 30});
  std::vector<std::pair<HWND, UINT>> keys;
  std::vector<char32_t> chars;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // Presses and releases share one list, so each key stroke gives two entries.
    if (m == WM_KEYDOWN || m == WM_KEYUP) keys.push_back({h, static_cast<UINT>(w)});
    if (m == WM_CHAR) chars.push_back(static_cast<char32_t>(w));
    return DefWindowProc(h, m, w, l);
  };
  SetFocus(edit);
  session_->InjectKeyStroke(VK_LEFT);
  // The text arrives as WM_CHAR alone: the list of keys below has no entry for it. Each of the
  // four characters is one message, however many bytes it takes in the string.
  session_->InjectText("凸a合成");
  session_->InjectKeyStroke(VK_RETURN);
  session_->PumpUntilIdle();
  EXPECT_EQ(keys, (std::vector<std::pair<HWND, UINT>>{
                      {edit, VK_LEFT}, {edit, VK_LEFT}, {edit, VK_RETURN}, {edit, VK_RETURN}}));
  // Return gives a character as well as its key messages, while the left arrow gives none.
  EXPECT_EQ(chars, (std::vector<char32_t>{U'凸', U'a', U'合', U'成', U'\r'}));
}

TEST_F(InputRoutingTest, FocusChangeSendsKillAndSetFocus) {
  const HWND top = MakeWindow("w", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  const HWND one = MakeChild(top, 1, {0, 0, 10, 10});
  const HWND two = MakeChild(top, 2, {20, 0, 30, 10});
  // Set before recording starts, so only the change from one to two is in the list.
  SetFocus(one);
  Record({WM_KILLFOCUS, WM_SETFOCUS});
  SetFocus(two);
  // Each message names the other window in wParam: the one gaining the focus for WM_KILLFOCUS, the
  // one losing it for WM_SETFOCUS.
  EXPECT_EQ(seen_, (std::vector<Seen>{{one, WM_KILLFOCUS, two, 0, 0}, {two, WM_SETFOCUS, one, 0, 0}}));
  DestroyWindow(two);
  // The focus goes to no window at all, not to the parent.
  EXPECT_EQ(GetFocus(), 0);
}

// A window that becomes active again, by a click on its caption or when a
// message box over it closes, gives the focus back to the control that
// last had it; a control since hidden, disabled or destroyed leaves it to
// the window itself.
TEST_F(InputRoutingTest, AWindowActivatedAgainGivesTheFocusBackToItsLastControl) {
  enum class Then { Nothing, Hide, Disable, Destroy };
  const struct {
    Then then;
    bool toControl;
  } cases[] = {{Then::Nothing, true}, {Then::Hide, false}, {Then::Disable, false}, {Then::Destroy, false}};
  for (const auto& c : cases) {
    const HWND top = MakeWindow("top", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 300, 200});
    const HWND first = MakeChild(top, 1, {10, 10, 100, 30});
    const HWND second = MakeChild(top, 2, {10, 40, 100, 60});
    const HWND other = MakeWindow("other", WS_POPUP | WS_CAPTION | WS_VISIBLE, {400, 0, 600, 200});
    SetFocus(first);
    // Moves the focus on from the first control, so that giving it to the first child by habit
    // would not pass.
    SetFocus(second);
    session_->InjectClick(500, 100);  // the other window
    session_->PumpUntilIdle();
    ASSERT_EQ(GetFocus(), other);
    // The control changes while its window is inactive, so the check for a usable control has to
    // come when the window is activated again.
    if (c.then == Then::Hide) ShowWindow(second, SW_HIDE);
    if (c.then == Then::Disable) EnableWindow(second, FALSE);
    if (c.then == Then::Destroy) DestroyWindow(second);
    // No control lies under this point, so the focus can return only through the activation.
    session_->InjectClick(150, 5);  // top's caption
    session_->PumpUntilIdle();
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), c.toControl ? second : top) << static_cast<int>(c.then);
    // Both windows go, so the next case starts with none left over from this one.
    DestroyWindow(other);
    DestroyWindow(top);
  }
}

TEST_F(InputRoutingTest, AMessageBoxGivesTheFocusBackToTheControlBelowIt) {
  const HWND top = MakeWindow("top", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 300, 200});
  const HWND field = MakeChild(top, 1, {10, 10, 100, 30});
  SetFocus(field);
  // Has to be set up first, because MessageBox does not return until the box is closed; the Return
  // key answers it with the default button.
  WhenIdle({[&] { session_->InjectKeyStroke(VK_RETURN); }});
  EXPECT_EQ(MessageBox(top, "text", "caption", MB_OK), IDOK);
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), field);
}

TEST_F(InputRoutingTest, DisabledWindowsGetNoMouseInput) {
  const HWND hwnd = MakeWindow("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Record({WM_LBUTTONDOWN, WM_MOUSEMOVE});
  EnableWindow(hwnd, FALSE);
  session_->InjectClick(10, 10);
  session_->PumpUntilIdle();
  EXPECT_TRUE(seen_.empty());
  EnableWindow(hwnd, TRUE);
  session_->InjectClick(10, 10);
  session_->PumpUntilIdle();
  // The click gives two recorded messages, the move to the point and the press; the release is not
  // recorded.
  EXPECT_EQ(seen_.size(), 2u);
}

TEST_F(InputRoutingTest, SetCursorPosMovesThePointerAndTheWindowSeesAMove) {
  const HWND hwnd = MakeWindow("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Record({WM_MOUSEMOVE});
  SetCursorPos(40, 30);
  session_->PumpUntilIdle();
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 30);
  // The window has no caption and starts at (0, 0), so client and screen coordinates are the same.
  EXPECT_EQ(seen_, (std::vector<Seen>{{hwnd, WM_MOUSEMOVE, 0, 40, 30}}));
}

TEST_F(InputRoutingTest, CaptionDragMovesTheWindowAndFrameDragSizesIt) {
  const HWND hwnd = MakeWindow("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
  int sizes = 0;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_SIZE) ++sizes;
    return DefWindowProc(h, m, w, l);
  };
  session_->InjectMouseMove(200, 110);
  session_->InjectMouseButton(MouseButton::Left, true, 200, 110);
  session_->InjectMouseMove(250, 130);
  // The whole drag is injected before the pump, so the move started by the press finds its mouse
  // moves and the release already waiting.
  session_->InjectMouseButton(MouseButton::Left, false, 250, 130);
  session_->PumpUntilIdle();
  RECT r;
  GetWindowRect(hwnd, &r);
  // The pointer went from (200, 110) to (250, 130), so the window moves by (50, 20), from (100,
  // 100) to (150, 120). A move alone must send no WM_SIZE.
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(sizes, 0);
  // The bottom-right corner, dragged by (30, 40).
  session_->InjectMouseMove(r.right - 1, r.bottom - 1);
  // The right and bottom edges lie outside the rectangle, so the last pixel of the corner is one
  // less on each axis. For the same reason the target adds 29 and 39 for a drag by 30 and 40.
  session_->InjectMouseButton(MouseButton::Left, true, r.right - 1, r.bottom - 1);
  session_->InjectMouseMove(r.right + 29, r.bottom + 39);
  session_->InjectMouseButton(MouseButton::Left, false, r.right + 29, r.bottom + 39);
  session_->PumpUntilIdle();
  RECT sized;
  GetWindowRect(hwnd, &sized);
  // The size was 200 by 150 and grows by (30, 40) to 230 by 190.
  EXPECT_EQ(sized.right - sized.left, 230);
  EXPECT_EQ(sized.bottom - sized.top, 190);
  // Sizing may report steps on the way, so only a lower bound is checked.
  EXPECT_GE(sizes, 1);
  EXPECT_EQ(GetCapture(), 0);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(InputRoutingTest, DoubleClicksOnlyForClassesThatAskQuickAndNear) {
  WNDCLASS wc;
  wc.lpfnWndProc = TestWindowProc;
  wc.lpszClassName = "Clicky";
  // The only difference that matters from the class of the plain window, which gets two ordinary
  // presses for the same quick clicks.
  wc.style = CS_DBLCLKS;
  RegisterClass(&wc);
  const HWND clicky = CreateWindowEx(0, "Clicky", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 1, nullptr);
  const HWND plain = MakeWindow("p", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  struct Case {
    const char* name;
    HWND hwnd;
    int x;
    DWORD gapMs;
    int secondDx;
    bool doubleClick;
  };
  const Case cases[] = {
      {"quick and near", clicky, 10, 100, 2, true},
      {"too slow", clicky, 10, 600, 0, false},
      {"too far", clicky, 10, 100, 10, false},
      {"class without CS_DBLCLKS", plain, 210, 100, 0, false},
  };
  for (const Case& c : cases) {
    seen_.clear();
    Record({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    // Keeps the first click of this case from pairing with the last click of the case before,
    // which may be at the same point.
    session_->AdvanceClock(1000);
    session_->InjectClick(c.x, 10);
    session_->PumpUntilIdle();
    session_->AdvanceClock(c.gapMs);
    session_->InjectClick(c.x + c.secondDx, 10);
    session_->PumpUntilIdle();
    // A double click replaces the second WM_LBUTTONDOWN and does not come in addition to it, so
    // there are two messages either way.
    ASSERT_EQ(seen_.size(), 2u) << c.name;
    EXPECT_EQ(seen_[0].message, WM_LBUTTONDOWN) << c.name;
    EXPECT_EQ(seen_[1].message, c.doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) << c.name;
    EXPECT_EQ(seen_[1].hwnd, c.hwnd) << c.name;
  }
}

TEST_F(InputRoutingTest, GetMessageTimeIsTheTimeOfTheLastMessageTaken) {
  const HWND hwnd = MakeWindow("w", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  // Takes the messages of the creation first, so that they do not mix with the one being timed.
  session_->PumpUntilIdle();
  DWORD seenTime = 0;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) seenTime = GetMessageTime();
    return DefWindowProc(h, m, w, l);
  };
  // The message gets its time when it is posted. The second advance makes the time of taking it
  // differ, so the two cannot be confused.
  session_->GetBackend().AdvanceClock(250);
  PostMessage(hwnd, WM_USER, 0, 0);
  session_->GetBackend().AdvanceClock(100);
  session_->PumpUntilIdle();
  EXPECT_EQ(seenTime, 250u);  // posted at 250, taken at 350
}

}  // namespace
}  // namespace win::testing
