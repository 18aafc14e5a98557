/*
 * Tests the scroll bar control by pressing, dragging and holding the mouse on it and comparing the
 * messages its parent receives. The bar reports what the user did but leaves its own position
 * alone, so a parent that wants it to move must call SetScrollPos. Expected thumb places and
 * positions come from the geometry functions, using the same length and thickness as the window.
 * Taken hands over the messages recorded since the last call, so each check covers just the steps
 * before it, and repeat timing follows the session's clock.
 */
#include "platform/controls/scroll_bar.h"

#include "platform/controls/scroll_bar_geometry.h"
#include "tests/platform/controls/control_test_window.h"

namespace win {
namespace {

constexpr int kId = 8811;
constexpr int kLength = 200;
constexpr int kThickness = 17;

class ScrollBarTest : public ControlTest {
 protected:
  // A bar with range 0 to 100 at position 50. The range goes first because SetScrollPos clamps to
  // it.
  HWND MakeBar(bool vertical) {
    HWND bar = vertical ? Child("scrollbar", "", SBS_VERT, 20, 20, kThickness, kLength, kId)
                        : Child("scrollbar", "", SBS_HORZ, 20, 20, kLength, kThickness, kId);
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    SetScrollPos(bar, SB_CTL, 50, TRUE);
    return bar;
  }
  // Client point of the bar at distance along it, in the middle across.
  static POINT At(bool vertical, int along) {
    return vertical ? POINT{kThickness / 2, along} : POINT{along, kThickness / 2};
  }
  // The message a parent should get: the code in wParam, the position in the low word of lParam
  // and the bar in the high word.
  static Notification Scroll(bool vertical, WORD code, int pos, HWND bar) {
    return {vertical ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(static_cast<WORD>(pos), bar)};
  }
};

TEST_F(ScrollBarTest, ClickOnEachPartTellsTheParentAndLeavesThePosition) {
  struct Case {
    int along;
    WORD code;
  } cases[] = {{5, SB_LINEUP}, {40, SB_PAGEUP}, {150, SB_PAGEDOWN}, {195, SB_LINEDOWN}};
  // With the thumb at 92 to 108, the four points fall on the first arrow, the page area before the
  // thumb, the one after it, and the last arrow.
  for (bool vertical : {false, true}) {
    HWND bar = MakeBar(vertical);
    UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    for (const Case& c : cases) {
      POINT p = At(vertical, c.along);
      Click(bar, p.x, p.y);
      EXPECT_EQ(Taken(message),
                (std::vector<Notification>{Scroll(vertical, c.code, 0, bar), Scroll(vertical, SB_ENDSCROLL, 0, bar)}))
          << "vertical " << vertical << " at " << c.along;
      EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
    }
    DestroyWindow(bar);
  }
}

TEST_F(ScrollBarTest, ThumbDragTracksThenSetsThePositionAndEnds) {
  for (bool vertical : {false, true}) {
    HWND bar = MakeBar(vertical);
    ScrollBarMetrics metrics{kLength, kThickness};
    ScrollThumb thumb = ThumbAt(metrics, 0, 100, 50);
    // Grabs the thumb 3 pixels in, at 95. The thumb keeps that distance to the pointer, so `grab -
    // 3` below is its new offset.
    int grab = thumb.offset + 3;
    POINT p = At(vertical, grab);
    Press(bar, p.x, p.y);
    std::vector<Notification> expected;
    for (int delta : {10, 25, 25, -20}) {
      grab += delta;
      POINT q = At(vertical, grab);
      MoveTo(bar, q.x, q.y);
      int pos = PositionFromThumbOffset(metrics, 0, 100, grab - 3);
      // A move that leaves the position unchanged sends no second SB_THUMBTRACK, so none is
      // expected here. The first move takes the offset to 102, position 57; the last one brings it
      // to 132, position 77.
      if (expected.empty() || LOWORD(static_cast<DWORD>(expected.back().lParam)) != pos) {
        expected.push_back(Scroll(vertical, SB_THUMBTRACK, pos, bar));
      }
    }
    POINT last = At(vertical, grab);
    Release(bar, last.x, last.y);
    int lastPos = LOWORD(static_cast<DWORD>(expected.back().lParam));
    EXPECT_GT(lastPos, 50);
    expected.push_back(Scroll(vertical, SB_THUMBPOSITION, lastPos, bar));
    expected.push_back(Scroll(vertical, SB_ENDSCROLL, 0, bar));
    // Four track messages, the final position and the end; fewer would mean that two moves fell on
    // one position.
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(Taken(vertical ? WM_VSCROLL : WM_HSCROLL), expected) << "vertical " << vertical;
    // Even after SB_THUMBPOSITION the bar is back at 50, since this parent never sets the new
    // position.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
    DestroyWindow(bar);
  }
}

TEST_F(ScrollBarTest, DragPositionsFollowTheThumbAcrossTheRange) {
  HWND bar = MakeBar(false);
  ScrollThumb thumb = ThumbAt({kLength, kThickness}, 0, 100, 50);
  Press(bar, thumb.offset, 8);
  MoveTo(bar, thumb.offset + 500, 8);  // far right: the end of the range
  MoveTo(bar, thumb.offset - 500, 8);  // far left: the start
  Release(bar, thumb.offset - 500, 8);
  std::vector<Notification> got = Taken(WM_HSCROLL);
  // Track to 100, track to 0, SB_THUMBPOSITION and SB_ENDSCROLL.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(got[0].lParam)), 100);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(got[1].lParam)), 0);
  EXPECT_EQ(got[2].wParam, SB_THUMBPOSITION);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(got[2].lParam)), 0);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsUntilReleased) {
  HWND bar = MakeBar(false);
  Press(bar, 5, 8);
  EXPECT_EQ(Taken(WM_HSCROLL).size(), 1u);
  // One millisecond short of the first repeat; the next advance reaches it, and from then on the
  // shorter interval counts.
  session_.AdvanceClock(kScrollRepeatDelayMs - 1);
  EXPECT_EQ(Taken(WM_HSCROLL).size(), 0u);
  session_.AdvanceClock(1);
  EXPECT_EQ(Taken(WM_HSCROLL).size(), 1u);
  session_.AdvanceClock(3 * kScrollRepeatIntervalMs);
  EXPECT_EQ(Taken(WM_HSCROLL).size(), 3u);
  MoveTo(bar, 100, 8);  // off the arrow: no repeats while away
  session_.AdvanceClock(3 * kScrollRepeatIntervalMs);
  EXPECT_EQ(Taken(WM_HSCROLL).size(), 0u);
  Release(bar, 100, 8);
  // Releasing away from the arrow still ends the scroll, with no line message before it, and the
  // repeat timer must be gone afterwards.
  EXPECT_EQ(Taken(WM_HSCROLL), (std::vector<Notification>{{WM_HSCROLL, SB_ENDSCROLL, MAKELPARAM(0, bar)}}));
  session_.AdvanceClock(1000);
  EXPECT_EQ(Taken(WM_HSCROLL).size(), 0u);
}

TEST_F(ScrollBarTest, PageRepeatStopsWhenTheThumbReachesThePointer) {
  HWND bar = MakeBar(false);
  Press(bar, 150, 8);  // page right of the thumb
  // Alternates between answering the bar's messages and letting time pass. With steps of 12, the
  // thumb at 74 covers 127 to 143 and the pointer at 150 is still beyond it; at 86 it covers 145
  // to 161 and paging ends.
  for (int i = 0; i < 10; ++i) {
    for (const Notification& n : Taken(WM_HSCROLL)) {
      // The parent moves the bar, as a real parent does.
      if (n.wParam == SB_PAGEDOWN) SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + 12, TRUE);
    }
    session_.AdvanceClock(kScrollRepeatDelayMs);
  }
  // Drops what the last advance may have left, so that the final count sees new repeats only.
  Taken(WM_HSCROLL);
  int resting = GetScrollPos(bar, SB_CTL);
  EXPECT_GT(resting, 50);
  EXPECT_NE(HitTestScrollBar({kLength, kThickness}, 0, 100, resting, 150), ScrollBarPart::PageDown);
  session_.AdvanceClock(1000);
  EXPECT_EQ(Taken(WM_HSCROLL).size(), 0u);
  Release(bar, 150, 8);
}

TEST_F(ScrollBarTest, RangeAndPositionCalls) {
  HWND bar = MakeBar(true);
  int min = -1, max = -1;
  EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &min, &max));
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 100);
  // SetScrollPos returns the position before the call, and 500 is cut to the maximum of 100.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, TRUE), 50);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);
  EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 30, TRUE));
  // Shrinking the range pulls the position in with it, from 100 to 30.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 30);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, -4, FALSE), 30);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
  // The parent window is no scroll bar, so SB_CTL calls on it fail or give 0.
  EXPECT_FALSE(SetScrollRange(parent_, SB_CTL, 0, 10, TRUE));
  EXPECT_EQ(GetScrollPos(parent_, SB_CTL), 0);
  EXPECT_EQ(GetScrollPos(bar, SB_HORZ), 0);
}

}  // namespace
}  // namespace win
