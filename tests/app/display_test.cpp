// The display window: its place and size, the scroll bars, scrolling,
// selecting with the mouse, the blinking outline, the pop-up menu, and the
// drag and drop of a floating region.
#include <gtest/gtest.h>

#include "app/display_geometry.h"
#include "editor/editor_state.h"
#include "editor/scroll_bar_helpers.h"
#include "editor/selection_outline.h"
#include "image/image_block.h"
#include "ops/fill_region.h"
#include "platform/controls/scroll_bar.h"
#include "platform/session/messages.h"
#include "platform/user/cursor.h"
#include "platform/user/menu_drop_down.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/menu_points.h"

namespace kavora::testing {
namespace {

// The metrics the numbers below are worked out with.
void ExpectMetrics() {
  // ASSERT_ returns from this helper only, so after a mismatch the calling test still goes on to
  // its own checks and may report further differences that follow from the metric.
  ASSERT_EQ(win::GetSystemMetrics(win::SM_CYCAPTION), 20);
  ASSERT_EQ(win::GetSystemMetrics(win::SM_CYBORDER), 1);
  ASSERT_EQ(win::GetSystemMetrics(win::SM_CXFRAME), 4);
  ASSERT_EQ(win::GetSystemMetrics(win::SM_CYFRAME), 4);
  ASSERT_EQ(win::GetSystemMetrics(win::SM_CYMENU), 18);
  ASSERT_EQ(win::GetSystemMetrics(win::SM_CXVSCROLL), 17);
  ASSERT_EQ(win::GetSystemMetrics(win::SM_CYHSCROLL), 17);
}

// One image size on one desktop style. The view is the part of the client that the scroll bars
// leave free, so it can be smaller than the image even in the direction that has no bar.
struct GeometryCase {
  int system;  // desktop style: 95 with the 28-pixel taskbar, 31 without
  int imageWidth;
  int imageHeight;
  win::RECT window;  // screen rectangle
  int hRange;        // horizontal bar's max, -1 without the bar
  int vRange;
  int viewWidth;
  int viewHeight;
};

class DisplayGeometry : public ::testing::TestWithParam<GeometryCase> {};

// On 1024 x 768 the area below the 40-pixel bar is 1024 x 728, without the
// 28-pixel taskbar of the 95 style 1024 x 700; the window adds 8 to the
// width and 27 (caption 20 - border 1 + frames 8) to the height.
TEST_P(DisplayGeometry, WindowAndScrollBarsFollowTheImageSize) {
  // The sizes are read once the image has been loaded, so what is checked is the window as loading
  // leaves it, before a resize or a scroll.
  const GeometryCase c = GetParam();
  EditorHarness editor({.system = c.system});
  ASSERT_EQ(editor.Start(), 1);
  ExpectMetrics();
  LoadPattern(editor, c.imageWidth, c.imageHeight);
  const EditorState& state = editor.State();
  ASSERT_NE(state.displayWindow, 0);
  win::RECT rect;
  win::GetWindowRect(state.displayWindow, &rect);
  EXPECT_EQ(rect.left, c.window.left);
  EXPECT_EQ(rect.top, c.window.top);
  EXPECT_EQ(rect.right, c.window.right);
  EXPECT_EQ(rect.bottom, c.window.bottom);
  EXPECT_EQ(state.viewWidth, c.viewWidth);
  EXPECT_EQ(state.viewHeight, c.viewHeight);
  const std::pair<win::HWND, int> bars[] = {{state.horizontalBar, c.hRange}, {state.verticalBar, c.vRange}};
  const int ids[] = {kHorizontalBarId, kVerticalBarId};
  for (int i = 0; i < 2; ++i) {
    const auto [bar, range] = bars[i];
    // A range of -1 stands for a missing bar, so the bar must exist exactly when the expected
    // range is not negative. The skip below keeps the range and position from being asked of a
    // zero handle.
    EXPECT_EQ(bar != 0, range >= 0) << "bar " << ids[i];
    if (bar == 0) continue;
    EXPECT_EQ(win::GetDlgCtrlID(bar), ids[i]);
    int min = -1;
    int max = -1;
    win::GetScrollRange(bar, win::SB_CTL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, range);
    EXPECT_EQ(win::GetScrollPos(bar, win::SB_CTL), 0);
  }
}

// Centring uses whole-number halves: for 100 x 80 on style 31, left is (1024 - 108) / 2 = 458 and
// top is 40 + (728 - 107) / 2 = 40 + 310 = 350. The client can be at most 1024 - 8 = 1016 wide and
// 728 - 27 = 701 high, or 700 - 27 = 673 high above the taskbar. A bar needed in one direction
// does not bring the other: at 1100 x 100 the view keeps 83 rows and there is still no vertical
// bar. With both bars the range is the image less the view, 1100 - 999 = 101.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DisplayGeometry,
    ::testing::Values(
        // Fits: centred, exactly the image's size inside.
        GeometryCase{31, 100, 80, {458, 350, 458 + 108, 350 + 107}, -1, -1, 100, 80},
        GeometryCase{95, 100, 80, {458, 336, 458 + 108, 336 + 107}, -1, -1, 100, 80},
        // Wider than the client only: the horizontal bar; the view loses its height.
        GeometryCase{31, 1100, 100, {0, 340, 1024, 340 + 127}, 1100 - 1016, -1, 1016, 100 - 17},
        GeometryCase{95, 1100, 100, {0, 326, 1024, 326 + 127}, 1100 - 1016, -1, 1016, 100 - 17},
        // Taller only: the vertical bar.
        GeometryCase{31, 100, 900, {458, 40, 458 + 108, 40 + 728}, -1, 900 - 701, 100 - 17, 701},
        GeometryCase{95, 100, 900, {458, 40, 458 + 108, 40 + 700}, -1, 900 - 673, 100 - 17, 673},
        // Both: each range grows by the other bar's thickness.
        GeometryCase{31, 1100, 900, {0, 40, 1024, 768}, 1100 - 1016 + 17, 900 - 701 + 17, 1016 - 17, 701 - 17},
        GeometryCase{95, 1100, 900, {0, 40, 1024, 740}, 1100 - 1016 + 17, 900 - 673 + 17, 1016 - 17, 673 - 17}));

TEST(DisplayScrollBar, StepsByLinePageThumbAndEnds) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  const win::HWND parent = editor.State().mainWindow;
  struct Case {
    int max;
    int page;
  };
  // The expected page is an eighth of the maximum, rounded down: 300 / 8 gives 37, 510 / 8 gives
  // 63, and 15 / 8 gives 1.
  for (const Case c : {Case{300, 37}, Case{200, 25}, Case{100, 12}, Case{360, 45}, Case{510, 63}, Case{15, 1}}) {
    const win::HWND bar = CreateScrollBarControl(parent, 0, 0, 200, 17, 0, 1, 0, c.max);
    ASSERT_NE(bar, 0);
    // The order of these calls matters, because each one starts from the position the call before
    // it left. With a maximum of 300 the bar goes 0, 37, 38, stays at 38 when scrolling ends, then
    // 1, and the next page up stops at 0 instead of going to -36.
    EXPECT_EQ(StepScrollBar(bar, win::SB_PAGEDOWN, 0), c.page) << c.max;
    EXPECT_EQ(StepScrollBar(bar, win::SB_LINEDOWN, 0), c.page + 1);
    EXPECT_EQ(StepScrollBar(bar, win::SB_ENDSCROLL, 0), c.page + 1);
    EXPECT_EQ(StepScrollBar(bar, win::SB_PAGEUP, 0), 1);
    EXPECT_EQ(StepScrollBar(bar, win::SB_PAGEUP, 0), 0);
    EXPECT_EQ(StepScrollBar(bar, win::SB_LINEUP, 0), 0);
    // From the maximum a further line down must not move the bar.
    EXPECT_EQ(StepScrollBar(bar, win::SB_BOTTOM, 0), c.max);
    EXPECT_EQ(StepScrollBar(bar, win::SB_LINEDOWN, 0), c.max);
    // The thumb position 7 lies inside even the smallest range here, 0 to 15, so it comes back
    // unclamped, and the end of scrolling must keep it.
    EXPECT_EQ(StepScrollBar(bar, win::SB_THUMBTRACK, 7), 7);
    EXPECT_EQ(StepScrollBar(bar, win::SB_ENDSCROLL, 0), 7);
    EXPECT_EQ(StepScrollBar(bar, win::SB_TOP, 0), 0);
    win::DestroyWindow(bar);
  }
}

// Clicks the right arrow of the horizontal bar `times` times.
void ScrollRight(EditorHarness& editor, int times) {
  // The image must already be wide enough to have a horizontal bar, as its handle and rectangle
  // are taken here, before the first click. A point 5 pixels in from the right end falls on the
  // arrow, and one click moves the view by one column.
  const win::HWND bar = editor.State().horizontalBar;
  win::RECT client;
  win::GetClientRect(bar, &client);
  for (int i = 0; i < times; ++i) editor.ClickClient(bar, {client.right - 5, client.bottom / 2});
  editor.Run();
}

// Turns the wheel by notches (towards the user negative) over the view's
// middle, with Shift held when asked.
void Wheel(EditorHarness& editor, int notches, bool shift = false) {
  // The point is worked out inside the step, from the window's place and view size at that moment.
  // Notches and shift are captured by value because the step runs later than the line that queues
  // it.
  editor.Then([&editor, notches, shift] {
    const EditorState& state = editor.State();
    const win::POINT p = editor.ScreenOfClient(state.displayWindow, {state.viewWidth / 2, state.viewHeight / 2});
    if (shift) editor.Session().InjectKey(win::VK_SHIFT, true);
    editor.Session().InjectMouseWheel(notches * win::WHEEL_DELTA, p.x, p.y);
    // Shift is let go again in the same step, otherwise the following turns would scroll sideways
    // too.
    if (shift) editor.Session().InjectKey(win::VK_SHIFT, false);
  });
  editor.Run();
}

// A picture larger than the screen on the 95 desktop: the window ends
// above the taskbar, so its horizontal bar can be clicked; the wheel
// scrolls three line steps a notch, with Shift sideways.
TEST(DisplayScrolling, BarsAboveTheTaskbarAndTheWheelScrollTheView) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 1100, 900);
  const EditorState& state = editor.State();
  win::RECT window;
  win::RECT taskbar;
  win::GetWindowRect(state.displayWindow, &window);
  win::GetWindowRect(editor.FindTopWindow("Shell_TrayWnd"), &taskbar);
  // Both edges are at 740: the main bar's 40 pixels plus the 700 left above the taskbar.
  EXPECT_EQ(window.bottom, taskbar.top);
  ScrollRight(editor, 2);
  EXPECT_EQ(state.scrollX, 2);
  // The rows build on each other, starting from column 2, row 0. One notch is three lines, so -1
  // gives row 3, -2 more gives row 9, and 1 back gives row 6; 3 back would be row -3 and stops at
  // 0. With Shift the same steps run on the column: 2 + 6 = 8, 8 - 3 = 5, and 5 - 15 stops at 0.
  const struct {
    int notches;
    bool shift;
    int scrollX;
    int scrollY;
  } turns[] = {{-1, false, 2, 3}, {-2, false, 2, 9}, {1, false, 2, 6}, {3, false, 2, 0},
               {-2, true, 8, 0},  {1, true, 5, 0},   {5, true, 0, 0}};
  for (const auto& t : turns) {
    Wheel(editor, t.notches, t.shift);
    EXPECT_EQ(state.scrollX, t.scrollX) << t.notches << (t.shift ? " with Shift" : "");
    EXPECT_EQ(state.scrollY, t.scrollY) << t.notches << (t.shift ? " with Shift" : "");
    EXPECT_EQ(win::GetScrollPos(state.horizontalBar, win::SB_CTL), t.scrollX);
    EXPECT_EQ(win::GetScrollPos(state.verticalBar, win::SB_CTL), t.scrollY);
  }
  // Four notches down from row 0 make row 12. Reading three pixels diagonally from the view's
  // corner shows that the picture itself moved, in both directions correctly, and not just the
  // stored positions.
  Wheel(editor, -4);
  EXPECT_EQ(ScreenLine(editor, state.displayWindow, {0, 0}, 1, 1, 3),
            (std::vector<Rgb>{Pattern(0, 12), Pattern(1, 13), Pattern(2, 14)}));
}

TEST(DisplaySelection, ADragAfterScrollingGivesTheSelectionInImagePixels) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 1100, 100);
  EditorState& state = editor.State();
  ScrollRight(editor, 10);
  ASSERT_EQ(state.scrollX, 10);
  // The view now starts at image column 10.
  const win::POINT origin = editor.ScreenOfClient(state.displayWindow, {0, 0});
  EXPECT_EQ(ScreenPixel(editor.Session(), origin.x + 2, origin.y + 3), Pattern(12, 3));
  // The drag is given in client pixels. The scroll of 10 is added to the column, 5 + 10 = 15,
  // while the row stays 5 because nothing is scrolled vertically. The size, 20 x 10, is a
  // difference of two points and does not depend on the scroll.
  editor.Drag(state.displayWindow, {5, 5}, {25, 15});
  editor.Run();
  EXPECT_TRUE(state.selection.active);
  EXPECT_EQ(state.selection.x, 15);
  EXPECT_EQ(state.selection.y, 5);
  EXPECT_EQ(state.selection.width, 20);
  EXPECT_EQ(state.selection.height, 10);
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_TRUE(state.outlineOn);
}

TEST(DisplaySelection, BandsThatDoNotGrowRightAndDownLeaveNoSelection) {
  struct Case {
    win::POINT from;
    win::POINT to;
  };
  // Both width and height must come out above zero. The cases are no movement, leftwards, upwards,
  // both, and a flat band that is 20 wide but 0 high.
  for (const Case c : {Case{{30, 30}, {30, 30}}, Case{{30, 30}, {10, 40}}, Case{{30, 30}, {40, 10}},
                       Case{{30, 30}, {10, 10}}, Case{{30, 30}, {50, 30}}}) {
    // A new editor for each case keeps a selection or mouse mode left by one band from hiding the
    // result of the next.
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, 100, 80);
    const EditorState& state = editor.State();
    editor.Drag(state.displayWindow, c.from, c.to);
    editor.Run();
    EXPECT_FALSE(state.selection.active) << c.to.x << "," << c.to.y;
    EXPECT_EQ(state.mouseMode, kMouseIdle);
  }
}

// The colours along the outline's top edge, from its left corner.
std::vector<Rgb> TopEdge(EditorHarness& editor, int left, int top, int width) {
  // The position is in client pixels, which equal image pixels only while the view is not
  // scrolled, as in the tests that use this.
  return ScreenLine(editor, editor.State().displayWindow, {left, top}, 1, 0, width);
}

// The editor on a 100 x 80 pattern with the selection (10, 10, 40, 30)
// drawn with the mouse.
void StartWithSelection(EditorHarness& editor) {
  // A failed ASSERT_ leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well. The band's end point is not part of the selection: 50 - 10 = 40 and 40 - 10 =
  // 30.
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 100, 80);
  ASSERT_TRUE(SelectWithMouse(editor, {10, 10}, {50, 40}));
}

TEST(DisplayOutline, BlinksRedAndBlackWithColoursSwappedAtEachTickUntilCleared) {
  EditorHarness editor;
  ASSERT_NO_FATAL_FAILURE(StartWithSelection(editor));
  EditorState& state = editor.State();
  const Rgb red{255, 0, 0};
  const Rgb black{0, 0, 0};
  const std::vector<Rgb> first = TopEdge(editor, 10, 10, 40);
  int reds = 0;
  for (const Rgb& p : first) {
    EXPECT_TRUE(p == red || p == black);
    reds += p == red ? 1 : 0;
  }
  // Both colours must occur along the edge. A line of one colour would still pass the swap check
  // below without being a dashed outline.
  EXPECT_GT(reds, 0);
  EXPECT_LT(reds, 40);
  const std::uint16_t counter = state.blinkCounter;
  // Advancing the clock by one period gives exactly one tick, and a second tick brings the first
  // pattern back.
  editor.Session().AdvanceClock(kBlinkPeriodMs);
  EXPECT_EQ(state.blinkCounter, counter + 1);
  const std::vector<Rgb> second = TopEdge(editor, 10, 10, 40);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i], first[i] == red ? black : red) << i;
  editor.Session().AdvanceClock(kBlinkPeriodMs);
  EXPECT_EQ(TopEdge(editor, 10, 10, 40), first);

  editor.ChooseMenu({"編集", "領域設定クリア"});
  editor.Run();
  EXPECT_FALSE(state.selection.active);
  EXPECT_FALSE(state.outlineOn);
  // Once cleared, the edge must show the image's own pixels again, so nothing of the outline may
  // stay on the screen.
  std::vector<Rgb> image;
  for (int i = 0; i < 40; ++i) image.push_back(Pattern(10 + i, 10));
  EXPECT_EQ(TopEdge(editor, 10, 10, 40), image);
  const std::uint16_t stopped = state.blinkCounter;
  // Three more periods pass without a tick being counted, which shows that the blinking has
  // stopped and is not merely drawn invisibly.
  editor.Session().AdvanceClock(3 * kBlinkPeriodMs);
  EXPECT_EQ(state.blinkCounter, stopped);
  EXPECT_EQ(TopEdge(editor, 10, 10, 40), image);
}

TEST(DisplayPopup, APressInsideTheSelectionOpensTheRegionMenuAndAfterCommand22StartsABand) {
  EditorHarness editor;
  ASSERT_NO_FATAL_FAILURE(StartWithSelection(editor));
  EditorState& state = editor.State();
  // The finding is kept in a list so that a step that never ran also fails: the list would then be
  // empty, not "menu".
  std::vector<std::string> shown;
  editor.Press(state.displayWindow, {20, 20});
  editor.Then([&] {
    const win::HWND menu = editor.FindTopWindow(win::kMenuDropDownClass);
    shown.push_back(menu != 0 ? "menu" : "none");
  });
  editor.ChoosePopupItem("領域複写");
  editor.Run();
  EXPECT_EQ(shown, std::vector<std::string>{"menu"});
  EXPECT_EQ(editor.FindTopWindow(win::kMenuDropDownClass), 0);
  // 220 arrived: the copy waits to be placed; a click drops it where it was.
  EXPECT_EQ(state.mouseMode, kMouseCopyingRegion);
  // The press moves the pointer to the region's corner, so a click at (20, 20) does not shift the
  // region by 10 pixels. It is dropped at (10, 10) on top of its own source, and the image must
  // come out unchanged.
  editor.ClickClient(state.displayWindow, {20, 20});
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_EQ(state.floatingRegion, 0);
  EXPECT_EQ(state.selection.x, 10);
  EXPECT_EQ(state.selection.width, 40);
  for (int y = 0; y < 80; y += 7) {
    for (int x = 0; x < 100; x += 7) ASSERT_EQ(PixelOf(state.currentImage, x, y), Pattern(x, y));
  }

  editor.ChooseMenu({"編集", "領域設定"});
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseSelecting);
  // This press is at the same point inside the selection that opened the menu before. In the
  // selecting mode it has to start a band instead, which replaces the old selection.
  editor.Drag(state.displayWindow, {20, 20}, {30, 25});
  editor.Run();
  EXPECT_EQ(editor.FindTopWindow(win::kMenuDropDownClass), 0);
  EXPECT_TRUE(state.selection.active);
  EXPECT_EQ(state.selection.x, 20);
  EXPECT_EQ(state.selection.y, 20);
  EXPECT_EQ(state.selection.width, 10);
  EXPECT_EQ(state.selection.height, 5);
}

// The region menu tracks the left button only: a right click on an item
// chooses nothing and leaves the menu open.
TEST(DisplayPopup, ARightClickOnAnItemOfTheRegionMenuChoosesNothing) {
  EditorHarness editor;
  ASSERT_NO_FATAL_FAILURE(StartWithSelection(editor));
  EditorState& state = editor.State();
  editor.Press(state.displayWindow, {20, 20});
  editor.Then([&] {
    // The item's place is looked up inside the step because the menu is open only after the press
    // has been handled.
    const win::POINT p = DropDownItemPoint(editor.Session(), state.popupMenu, "領域移動");
    editor.Session().InjectClick(p.x, p.y, win::MouseButton::Right);
  });
  // Both starting values differ from the expected ones, so the checks at the end also fail if the
  // step that fills them never runs.
  bool openAfterRightClick = false;
  int modeAfterRightClick = -1;
  editor.Then([&] {
    openAfterRightClick = editor.FindTopWindow(win::kMenuDropDownClass) != 0;
    modeAfterRightClick = state.mouseMode;
  });
  // Choosing an item in the ordinary way afterwards shows that the right click left the menu
  // usable, not just visible.
  editor.ChoosePopupItem("領域複写");
  editor.Run();
  EXPECT_TRUE(openAfterRightClick);
  EXPECT_EQ(modeAfterRightClick, kMouseIdle);
  EXPECT_EQ(state.mouseMode, kMouseCopyingRegion);
  EXPECT_EQ(editor.FindTopWindow(win::kMenuDropDownClass), 0);
}

TEST(DisplayResize, ResizingResetsTheScrollAndFitBringsTheImageSizeBack) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 1100, 100);
  EditorState& state = editor.State();
  ScrollRight(editor, 3);
  ASSERT_EQ(state.scrollX, 3);
  const win::HWND oldBar = state.horizontalBar;
  // The frame takes 8 from the width and 27 from the height, leaving a client of 392 x 273. The
  // 100 rows still fit above the horizontal bar, so no vertical bar is expected.
  win::MoveWindow(state.displayWindow, 0, 100, 400, 300, win::TRUE);
  editor.Run();
  EXPECT_EQ(state.scrollX, 0);
  // Resizing replaces the bar, so a handle taken before it is no longer valid and has to be read
  // from the state again.
  EXPECT_FALSE(win::IsWindow(oldBar));
  int min = 0;
  int max = 0;
  win::GetScrollRange(state.horizontalBar, win::SB_CTL, &min, &max);
  EXPECT_EQ(max, 1100 - 392);
  EXPECT_EQ(state.verticalBar, 0);

  editor.ChooseMenu({"編集", "最適サイズ表示"});
  editor.Run();
  win::RECT rect;
  win::GetWindowRect(state.displayWindow, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 326);  // centred between the main bar and the taskbar
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 326 + 127);
  win::GetScrollRange(state.horizontalBar, win::SB_CTL, &min, &max);
  EXPECT_EQ(max, 1100 - 1016);
}

// A floating region of one colour waiting to be placed, as the region
// commands leave it.
void FloatRegion(EditorState& state, int width, int height, Rgb colour) {
  // The handles in the state are simply overwritten, so no region may be floating yet. The
  // region's place comes from the selection, which the caller sets. The preview is a separate
  // image: dragging shows a half blend, while the drop puts down the region's full colour.
  state.floatingRegion = CreateImage(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  FillRegion(ImageRegion{state.floatingRegion, 0, 0, static_cast<std::int16_t>(width),
                         static_cast<std::int16_t>(height)},
             static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
             static_cast<std::uint8_t>(colour.b));
  state.floatingPreview = DuplicateImage(state.floatingRegion);
  state.mouseMode = kMouseCopyingRegion;
}

TEST(DisplayDrag, TheRegionFollowsAsAHalfBlendAndIsDroppedWhereReleased) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 100, 80);
  EditorState& state = editor.State();
  state.selection = {10, 10, 20, 20, true};
  state.bandSize = {20, 20};
  const Rgb colour{200, 100, 50};
  FloatRegion(state, 20, 20, colour);
  const win::HWND display = state.displayWindow;
  Rgb during{};
  Rgb uncovered{};
  // The press is well away from the region on purpose, to show that the pointer is brought to the
  // region's corner and not the other way round.
  editor.Press(display, {60, 60});
  editor.Then([&] {
    // The press put the pointer on the region's corner.
    win::POINT cursor;
    win::GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, editor.ScreenOfClient(display, {10, 10}).x);
    EXPECT_EQ(cursor.y, editor.ScreenOfClient(display, {10, 10}).y);
    const win::POINT p = editor.ScreenOfClient(display, {45, 35});
    editor.Session().InjectMouseMove(p.x, p.y);
  });
  // The screen is read in a step of its own, so that the mouse move queued before it has been
  // handled and drawn. Point (50, 40) is under the region at its new place, and (12, 12) was under
  // it at the old one.
  editor.Then([&] {
    const win::POINT origin = editor.ScreenOfClient(display, {0, 0});
    during = ScreenPixel(editor.Session(), origin.x + 50, origin.y + 40);
    uncovered = ScreenPixel(editor.Session(), origin.x + 12, origin.y + 12);
  });
  editor.Release(display, {45, 35});
  editor.Run();
  const Rgb beneath = Pattern(50, 40);
  // Each half is rounded down before the two are added, so the order of the divisions matters. The
  // colour gives 100, 50 and 25; over a pixel value of 101 the red would be 50 + 100 = 150.
  EXPECT_EQ(during, (Rgb{beneath.r * 50 / 100 + colour.r * 50 / 100, beneath.g * 50 / 100 + colour.g * 50 / 100,
                         beneath.b * 50 / 100 + colour.b * 50 / 100}));
  EXPECT_EQ(uncovered, Pattern(12, 12));
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_EQ(state.floatingRegion, 0);
  EXPECT_EQ(state.floatingPreview, 0);
  EXPECT_EQ(state.selection.x, 45);
  EXPECT_EQ(state.selection.y, 35);
  EXPECT_EQ(PixelOf(state.currentImage, 45, 35), colour);
  // The region covers columns 45 to 64 and rows 35 to 54, so this is its last pixel, and the next
  // one diagonally must be untouched.
  EXPECT_EQ(PixelOf(state.currentImage, 64, 54), colour);
  EXPECT_EQ(PixelOf(state.currentImage, 65, 55), Pattern(65, 55));
  EXPECT_EQ(PixelOf(state.currentImage, 12, 12), Pattern(12, 12));
}

TEST(DisplayDrag, ADropPastTheRightEdgeCopiesOnlyThePartInsideAndShrinksTheSelection) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 100, 80);
  EditorState& state = editor.State();
  state.selection = {0, 0, 20, 10, true};
  FloatRegion(state, 20, 10, {9, 9, 9});
  editor.Press(state.displayWindow, {0, 0});
  editor.Then([&] {
    const win::POINT p = editor.ScreenOfClient(state.displayWindow, {90, 5});
    editor.Session().InjectMouseMove(p.x, p.y);
  });
  editor.Release(state.displayWindow, {90, 5});
  editor.Run();
  // The corner stays where it was released, and only 100 - 90 = 10 columns are left inside the
  // image. The rows 5 to 14 fit whole, so the height stays 10.
  EXPECT_EQ(state.selection.x, 90);
  EXPECT_EQ(state.selection.width, 10);
  EXPECT_EQ(state.selection.height, 10);
  EXPECT_EQ(state.bandSize.cx, 10);
  EXPECT_EQ(PixelOf(state.currentImage, 99, 14), (Rgb{9, 9, 9}));
  EXPECT_EQ(PixelOf(state.currentImage, 89, 14), Pattern(89, 14));
}

}  // namespace
}  // namespace kavora::testing

namespace kavora::testing {
namespace {

TEST(DisplayDrag, RegionMoveFromThePopUpMenuIsDraggedAndDroppedWithTheMouse) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 100, 80);
  EditorState& state = editor.State();
  ASSERT_TRUE(SelectWithMouse(editor, {10, 10}, {30, 25}));  // 20 x 15 at (10, 10)
  editor.Press(state.displayWindow, {15, 15});
  editor.ChoosePopupItem("領域移動");
  editor.Run();
  ASSERT_EQ(state.mouseMode, kMouseMovingRegion);
  ASSERT_NE(state.floatingRegion, 0);
  // The region's corner ends at the release point. The 5 pixels between the press and the old
  // corner are not kept, so the selection is at (60, 50) and not at (55, 45).
  editor.Drag(state.displayWindow, {15, 15}, {60, 50});
  editor.Run();
  EXPECT_EQ(state.mouseMode, kMouseIdle);
  EXPECT_EQ(state.floatingRegion, 0);
  EXPECT_EQ(state.selection.x, 60);
  EXPECT_EQ(state.selection.y, 50);
  for (int y = 0; y < 80; y += 3) {
    for (int x = 0; x < 100; x += 3) {
      // Target and source do not overlap. A target pixel comes from 50 columns left and 40 rows
      // up, so (60, 50) shows what was at (10, 10). The place the region was lifted from is left
      // light grey, 192 in each channel.
      const bool moved = x >= 60 && x < 80 && y >= 50 && y < 65;
      const bool source = x >= 10 && x < 30 && y >= 10 && y < 25;
      const Rgb expected = moved ? Pattern(x - 50, y - 40) : source ? Rgb{192, 192, 192} : Pattern(x, y);
      ASSERT_EQ(PixelOf(state.currentImage, x, y), expected) << x << "," << y;
    }
  }
  // The screen shows the dropped image after the repaint.
  const win::POINT origin = editor.ScreenOfClient(state.displayWindow, {0, 0});
  EXPECT_EQ(ScreenPixel(editor.Session(), origin.x + 70, origin.y + 55), Pattern(20, 15));
  EXPECT_EQ(ScreenPixel(editor.Session(), origin.x + 12, origin.y + 12), (Rgb{192, 192, 192}));
}

}  // namespace
}  // namespace kavora::testing

namespace kavora::testing {
namespace {

// The scroll bars' pixels in a column right of the view, from the top.
std::vector<Rgb> BarColumn(EditorHarness& editor, int x, int height) {
  // One column is read downwards from the top of the client. It is taken before and after drawing
  // and compared, so the bar's own look does not matter.
  return ScreenLine(editor, editor.State().displayWindow, {x, 0}, 0, 1, height);
}

TEST(DisplayClipping, TheOutlineAndTheFloatingPreviewStayOffTheScrollBars) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 1100, 900);
  EditorState& state = editor.State();
  ASSERT_NE(state.verticalBar, 0);
  // The view is 1016 - 17 = 999 wide here, so the column read is 1002, inside the 17-pixel bar.
  const int barX = state.viewWidth + 3;
  const std::vector<Rgb> bar = BarColumn(editor, barX, 200);
  // A band dragged past the view's right edge: the outline is cut at the bar.
  ASSERT_TRUE(SelectWithMouse(editor, {state.viewWidth - 50, 20}, {state.viewWidth + 10, 100}));
  // The outline is cut at the bar but the selection is not: it runs from 949 to 1009 and keeps its
  // 60 columns, the last 10 of them out of view.
  EXPECT_EQ(state.selection.width, 60);
  // One tick makes the outline redraw, so the clipping is checked for the blinking too and not
  // just for the first drawing.
  editor.Session().AdvanceClock(kBlinkPeriodMs);
  EXPECT_EQ(BarColumn(editor, barX, 200), bar);
  // A floating region over the view's edge is shown only up to it.
  editor.State().selection = {static_cast<std::int16_t>(state.viewWidth - 10), 10, 40, 40, true};
  FloatRegion(state, 40, 40, {0, 0, 0});
  editor.Press(state.displayWindow, {0, 0});
  editor.Then([&] {
    // With its corner at column 987 the 40-wide region reaches to 1026 and would cover column
    // 1002. It is black, so anything drawn over the bar would change the column read in the next
    // step.
    const win::POINT p = editor.ScreenOfClient(state.displayWindow, {state.viewWidth - 12, 12});
    editor.Session().InjectMouseMove(p.x, p.y);
  });
  editor.Then([&] { EXPECT_EQ(BarColumn(editor, barX, 200), bar); });
  editor.Release(state.displayWindow, {state.viewWidth - 12, 12});
  editor.Run();
  EXPECT_EQ(state.floatingRegion, 0);
  // Clipping affects the screen only. The drop writes the region into the image, starting at the
  // release point.
  EXPECT_EQ(PixelOf(state.currentImage, state.viewWidth - 12, 12), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace kavora::testing
