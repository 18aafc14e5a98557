// Message order: creation, SendMessage re-entrancy, posting, quitting and
// destruction of owners, owned pop-ups and children.
#include <algorithm>
#include <vector>

#include "platform/user/dispatch_recorder.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

// Checks in which order messages reach the test windows, and which calls deliver at once and which
// wait in the queue. Handlers put into TestHandler() log what they see and often send, post or
// destroy from inside, while the session's recorder notes messages with their nesting depth from
// Start() on. SendMessage runs the handler before it returns; posted messages need PumpUntilIdle
// or a GetMessage loop. kPing and kPong are private to these tests, so the system sends neither by
// itself.
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPong = WM_USER + 2;

class MessageOrderTest : public SessionTest {
 protected:
  std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& only) {
    std::vector<UINT> out;
    // The recorder filters by message and the loop by window; the order of arrival is kept.
    for (const RecordedMessage& m : session_->Recorder().Only(only)) {
      if (m.hwnd == hwnd) out.push_back(m.message);
    }
    return out;
  }
};

TEST_F(MessageOrderTest, CreationSendsNcCreateCreateSizeMoveThenShows) {
  // Recording has to start before the window is made, as the first messages arrive inside the
  // creating call.
  session_->Recorder().Start();
  const HWND hwnd = MakeWindow("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 210, 170});
  ASSERT_NE(hwnd, 0);
  // Other messages in between are filtered out, so the test fixes only the relative order of these
  // seven.
  const std::vector<UINT> order =
      MessagesOf(hwnd, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS});
  EXPECT_EQ(order,
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(GetFocus(), hwnd);
  EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST_F(MessageOrderTest, RefusedCreationGivesNoWindow) {
  struct Case {
    UINT message;
    LRESULT refusal;
  };
  // The two messages refuse in different ways: WM_NCCREATE with 0, WM_CREATE with -1.
  for (const Case c : {Case{WM_NCCREATE, 0}, Case{WM_CREATE, -1}}) {
    HWND seen = 0;
    TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == c.message) {
        seen = h;
        return c.refusal;
      }
      return DefWindowProc(h, m, w, l);
    };
    EXPECT_EQ(MakeWindow("x", WS_OVERLAPPED, {0, 0, 50, 50}), 0) << c.message;
    // The handle was already in use while the message ran, yet it is invalid once creation has
    // failed.
    EXPECT_NE(seen, 0);
    EXPECT_FALSE(IsWindow(seen));
  }
}

TEST_F(MessageOrderTest, SendMessageInsideHandlerRunsNestedAndReturnsItsResult) {
  const HWND a = MakeWindow("a", WS_OVERLAPPED, {0, 0, 50, 50});
  const HWND b = MakeWindow("b", WS_OVERLAPPED, {0, 0, 50, 50});
  std::vector<std::string> trace;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == kPing) {
      trace.push_back("ping start " + std::to_string(w));
      // The ping alternates between the windows until w is 2. The innermost call yields 100 and
      // each of the three levels adds 1 on the way out: 101, 102, 103.
      const LRESULT r = w < 2 ? SendMessage(h == a ? b : a, kPing, w + 1, 0) : 100;
      trace.push_back("ping end " + std::to_string(w));
      return r + 1;
    }
    return DefWindowProc(h, m, w, l);
  };
  session_->Recorder().Start();
  EXPECT_EQ(SendMessage(a, kPing, 0, 0), 103);
  EXPECT_EQ(trace, (std::vector<std::string>{"ping start 0", "ping start 1", "ping start 2", "ping end 2",
                                             "ping end 1", "ping end 0"}));
  const auto recorded = session_->Recorder().Only({kPing});
  ASSERT_EQ(recorded.size(), 3u);
  // The last field is the nesting depth: 0 for the outer call, 1 and 2 for the calls made inside
  // it.
  EXPECT_EQ(recorded[0], (RecordedMessage{a, kPing, 0, 0, 0}));
  EXPECT_EQ(recorded[1], (RecordedMessage{b, kPing, 1, 0, 1}));
  EXPECT_EQ(recorded[2], (RecordedMessage{a, kPing, 2, 0, 2}));
}

TEST_F(MessageOrderTest, PostedMessagesArriveInOrderAfterTheSenderReturns) {
  const HWND a = MakeWindow("a", WS_OVERLAPPED, {0, 0, 50, 50});
  std::vector<WPARAM> got;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == kPing) {
      PostMessage(h, kPong, w * 10, 0);
      PostMessage(h, kPong, w * 10 + 1, 0);
      got.push_back(w);
      return 0;
    }
    if (m == kPong) got.push_back(w);
    return DefWindowProc(h, m, w, l);
  };
  PostMessage(a, kPing, 1, 0);
  PostMessage(a, kPing, 2, 0);
  // Posting alone runs no handler.
  EXPECT_TRUE(got.empty());
  session_->PumpUntilIdle();
  // Ping 2 was queued before ping 1 was handled, so it comes ahead of the 10 and 11 that ping 1
  // posts.
  EXPECT_EQ(got, (std::vector<WPARAM>{1, 2, 10, 11, 20, 21}));
}

TEST_F(MessageOrderTest, PostingToAnInvalidWindowFails) {
  // The two calls fail differently: posting reports FALSE, while sending returns 0, which a
  // handler could return as well.
  EXPECT_FALSE(PostMessage(0x7FFE, kPing, 0, 0));
  EXPECT_EQ(SendMessage(0x7FFE, kPing, 0, 0), 0);
}

TEST_F(MessageOrderTest, QuitEndsTheLoopWithItsCodeAfterPostedMessages) {
  const HWND a = MakeWindow("a", WS_OVERLAPPED, {0, 0, 50, 50});
  std::vector<UINT> got;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == kPing) {
      got.push_back(m);
      PostQuitMessage(42);
      // Posted after the quit request and still delivered: WM_QUIT is held back until the posted
      // messages are used up.
      PostMessage(h, kPong, 0, 0);
      return 0;
    }
    if (m == kPong) got.push_back(m);
    return DefWindowProc(h, m, w, l);
  };
  PostMessage(a, kPing, 0, 0);
  MSG msg;
  int loops = 0;
  // GetMessage returns FALSE for WM_QUIT, so the quit message ends the loop without being
  // dispatched but stays in msg for the checks below.
  while (GetMessage(&msg, 0, 0, 0)) {
    DispatchMessage(&msg);
    ++loops;
  }
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 42u);
  EXPECT_EQ(got, (std::vector<UINT>{kPing, kPong}));
  // At least ping and pong; other messages, such as paints, may add turns.
  EXPECT_GE(loops, 2);
}

TEST_F(MessageOrderTest, DestroyingAnOwnerDestroysOwnedPopupsFirstHandlesValidInWmDestroy) {
  const HWND owner = MakeWindow("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  const HWND popup1 = MakeWindow("p1", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {10, 10, 100, 100}, owner);
  const HWND popup2 = MakeWindow("p2", WS_POPUP | WS_CAPTION | WS_VISIBLE, {20, 20, 100, 100}, owner);
  // Owned by popup1 and not by owner directly, so it shows that destruction follows ownership down
  // more than one level.
  const HWND grandChild = MakeWindow("g", WS_POPUP | WS_VISIBLE, {30, 30, 60, 60}, popup1);
  const HWND child = MakeChild(owner, 7, {5, 5, 50, 50});
  const HWND unrelated = MakeWindow("u", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 50, 50});
  std::vector<HWND> destroyed;
  std::vector<bool> validInside;
  std::vector<std::string> titles;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_DESTROY) {
      destroyed.push_back(h);
      // A handler may still query its window during WM_DESTROY; the handle becomes invalid only
      // afterwards.
      validInside.push_back(IsWindow(h) != FALSE);
      titles.push_back(GetWindowText(h));
    }
    return DefWindowProc(h, m, w, l);
  };
  EXPECT_TRUE(DestroyWindow(owner));
  // Owned pop-ups go first, each after the pop-ups it owns itself: g before p1, then p2. The owner
  // hears WM_DESTROY before its child window does.
  EXPECT_EQ(destroyed, (std::vector<HWND>{grandChild, popup1, popup2, owner, child}));
  EXPECT_TRUE(std::all_of(validInside.begin(), validInside.end(), [](bool v) { return v; }));
  EXPECT_EQ(titles[3], "owner");
  for (const HWND h : {owner, popup1, popup2, grandChild, child}) EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(IsWindow(unrelated));
  // A second attempt on a dead handle reports failure.
  EXPECT_FALSE(DestroyWindow(owner));
}

TEST_F(MessageOrderTest, DestroyWindowInsideWmDestroyIsHarmless) {
  const HWND a = MakeWindow("a", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 50, 50});
  int destroys = 0;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_DESTROY) {
      ++destroys;
      // The window is already being destroyed, so the nested call must not send a second
      // WM_DESTROY or recurse without end.
      DestroyWindow(h);
    }
    return DefWindowProc(h, m, w, l);
  };
  DestroyWindow(a);
  EXPECT_EQ(destroys, 1);
  EXPECT_FALSE(IsWindow(a));
}

TEST_F(MessageOrderTest, CloseDefaultsToDestroy) {
  const HWND a = MakeWindow("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 100, 100});
  // The handler leaves WM_CLOSE to the default handling, which destroys the window before
  // SendMessage returns.
  SendMessage(a, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(a));
}

TEST_F(MessageOrderTest, PostedMessagesOfADestroyedWindowAreDropped) {
  const HWND a = MakeWindow("a", WS_OVERLAPPED, {0, 0, 50, 50});
  const HWND b = MakeWindow("b", WS_OVERLAPPED, {0, 0, 50, 50});
  std::vector<HWND> got;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == kPing) got.push_back(h);
    return DefWindowProc(h, m, w, l);
  };
  PostMessage(a, kPing, 0, 0);
  PostMessage(b, kPing, 0, 0);
  // The ping for a is still waiting here and is lost with its window; the one for b is untouched.
  DestroyWindow(a);
  session_->PumpUntilIdle();
  EXPECT_EQ(got, (std::vector<HWND>{b}));
}

TEST_F(MessageOrderTest, HandlesAreUniqueAndNotReusedAtOnce) {
  const HWND a = MakeWindow("a", WS_OVERLAPPED, {0, 0, 50, 50});
  DestroyWindow(a);
  const HWND b = MakeWindow("b", WS_OVERLAPPED, {0, 0, 50, 50});
  // A stale copy of the first handle therefore does not suddenly name the new window.
  EXPECT_NE(a, b);
  EXPECT_GE(b, session_->WindowHandles().First());
  EXPECT_LE(b, session_->WindowHandles().Last());
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

TEST_F(MessageOrderTest, HeadlessGetMessageWithNothingToComeEndsAsQuitZero) {
  session_->PumpUntilIdle();  // the taskbar's first paint
  MSG msg;
  // With no input, timer or message to wait for, a headless session would block for good, so
  // GetMessage reports a quit with code 0.
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(MessageOrderTest, PeekWithoutRemoveLeavesTheMessage) {
  const HWND a = MakeWindow("a", WS_OVERLAPPED, {0, 0, 50, 50});
  PostMessage(a, kPing, 5, 0);
  MSG msg;
  // Equal lower and upper bounds let only kPing through; PM_NOREMOVE leaves it in the queue for
  // the next call.
  ASSERT_TRUE(PeekMessage(&msg, 0, kPing, kPing, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 5u);
  // Bounds of 0 and 0 mean no message filter, so this call selects by window alone.
  ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kPing);
  EXPECT_FALSE(PeekMessage(&msg, 0, kPing, kPing, PM_REMOVE));
}

}  // namespace
}  // namespace win::testing
