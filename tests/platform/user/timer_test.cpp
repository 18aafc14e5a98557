// Timers on the headless backend's virtual clock.
#include <utility>
#include <vector>

#include "platform/user/timer.h"
#include "user_test_support.h"

namespace win::testing {
namespace {

class TimerTest : public SessionTest {
 protected:
  void SetUp() override {
    a_ = MakeWindow("a", WS_OVERLAPPED, {0, 0, 50, 50});
    b_ = MakeWindow("b", WS_OVERLAPPED, {0, 0, 50, 50});
    TestHandler() = [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      // The time is read when the message is handled, so a tick shows the virtual clock at
      // delivery and not only that the timer fired.
      if (m == WM_TIMER) ticks_.push_back({h, static_cast<UINT>(w), GetTickCount()});
      return DefWindowProc(h, m, w, l);
    };
  }
  struct Tick {
    HWND hwnd;
    UINT id;
    DWORD time;
    bool operator==(const Tick&) const = default;
  };
  HWND a_ = 0;
  HWND b_ = 0;
  std::vector<Tick> ticks_;
};

TEST_F(TimerTest, FiresOnTheVirtualClockAndNotBefore) {
  EXPECT_EQ(SetTimer(a_, 7777, 300, nullptr), 7777u);
  session_->AdvanceClock(299);
  session_->PumpUntilIdle();
  EXPECT_TRUE(ticks_.empty());
  // The clock reaches 300 exactly, and the tick is there without a pump: the session's
  // AdvanceClock delivers what falls due. The next 600 give ticks stamped 600 and 900, so it stops
  // at each due time on the way.
  session_->AdvanceClock(1);
  EXPECT_EQ(ticks_, (std::vector<Tick>{{a_, 7777, 300}}));
  session_->AdvanceClock(600);
  EXPECT_EQ(ticks_, (std::vector<Tick>{{a_, 7777, 300}, {a_, 7777, 600}, {a_, 7777, 900}}));
}

// Timers due at the same moment fire in the order they were set, 1 before 3. The run ends at 700,
// before the next ticks at 800 and 999.
TEST_F(TimerTest, SeveralTimersFireInTimeOrder) {
  SetTimer(a_, 1, 200, nullptr);
  SetTimer(b_, 2, 333, nullptr);
  SetTimer(a_, 3, 200, nullptr);
  session_->AdvanceClock(700);
  EXPECT_EQ(ticks_, (std::vector<Tick>{{a_, 1, 200},
                                       {a_, 3, 200},
                                       {b_, 2, 333},
                                       {a_, 1, 400},
                                       {a_, 3, 400},
                                       {a_, 1, 600},
                                       {a_, 3, 600},
                                       {b_, 2, 666}}));
}

TEST_F(TimerTest, KilledTimersStopAndResettingRestartsTheCount) {
  SetTimer(a_, 1, 100, nullptr);
  SetTimer(a_, 2, 100, nullptr);
  session_->AdvanceClock(50);
  EXPECT_TRUE(KillTimer(a_, 1));
  EXPECT_FALSE(KillTimer(a_, 1));
  SetTimer(a_, 2, 100, nullptr);  // now due at 150
  // The clock stands at 149 here. Had the second SetTimer not restarted the count, timer 2 would
  // have fired at 100.
  session_->AdvanceClock(99);
  EXPECT_TRUE(ticks_.empty());
  session_->AdvanceClock(1);
  EXPECT_EQ(ticks_, (std::vector<Tick>{{a_, 2, 150}}));
}

TEST_F(TimerTest, OneShotPatternKillingInItsOwnTick) {
  // The display window's blink: each tick kills the timer and sets it again.
  int blinks = 0;
  TestHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_TIMER) {
      KillTimer(h, static_cast<UINT>(w));
      // Sets the timer again on the first two ticks only, at 300 and 600. The third, at 900,
      // leaves no timer, so the rest of the 3000 passes quietly and the count is 0.
      if (++blinks < 3) SetTimer(h, 7777, 300, nullptr);
      return 0;
    }
    return DefWindowProc(h, m, w, l);
  };
  SetTimer(a_, 7777, 300, nullptr);
  session_->AdvanceClock(3000);
  EXPECT_EQ(blinks, 3);
  EXPECT_EQ(session_->Timers().Count(), 0u);
}

TEST_F(TimerTest, DueTimerIsDeliveredOnceHoweverLateTheLoopIs) {
  SetTimer(a_, 1, 100, nullptr);
  // Going through the backend skips the session's own delivery. Ten periods pass, yet the pump
  // yields a single WM_TIMER, as missed periods are not made up.
  session_->GetBackend().AdvanceClock(1000);  // the clock jumps without a pump
  session_->PumpUntilIdle();
  EXPECT_EQ(ticks_.size(), 1u);
}

// Both timers have id 1, so the window is part of a timer's identity: destroying one window must
// not stop the other's timer. Setting a timer on the destroyed window returns 0.
TEST_F(TimerTest, TimersOfADestroyedWindowAreGone) {
  SetTimer(a_, 1, 100, nullptr);
  SetTimer(b_, 1, 100, nullptr);
  DestroyWindow(a_);
  session_->AdvanceClock(100);
  EXPECT_EQ(ticks_, (std::vector<Tick>{{b_, 1, 100}}));
  EXPECT_EQ(SetTimer(a_, 1, 100, nullptr), 0u);
}

TEST_F(TimerTest, GetTickCountFollowsTheVirtualClock) {
  const DWORD start = GetTickCount();
  session_->AdvanceClock(1234);
  EXPECT_EQ(GetTickCount() - start, 1234u);
}

}  // namespace
}  // namespace win::testing
