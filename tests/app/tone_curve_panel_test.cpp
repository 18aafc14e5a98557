// The tone correction panel: its graph on the screen, the hot zones of a
// click (including the frame line, which is in none), the curve kinds, and
// "実　行" applying the curve while the panel is still shown.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "panels/panel_states.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

class ToneCurvePanelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(editor_.Start(), 1); }

  void Open() {
    editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "色調・輝度の補正"});
    editor_.Run();
  }
  // Looked up on each call because the handle changes with every opening and is 0 once the panel
  // has closed.
  win::HWND Panel() { return editor_.State().panels[PanelKind::ToneCurve]; }
  ToneCurvePanelState& Tone() { return CurrentPanelStates().toneCurve; }
  // A client point of the graph, relative to its origin.
  win::POINT Graph(int dx, int dy) { return {Tone().curve.gx + dx, Tone().curve.gy + dy}; }
  // The graph point is fixed when the step is queued and turned into a screen point when it runs.
  // Run then handles all the clicks before the method returns, so callers can check the state
  // straight away.
  void ClickGraph(int dx, int dy, int times = 1) {
    const win::POINT p = Graph(dx, dy);
    editor_.Then([this, p, times] {
      const win::POINT s = editor_.ScreenOfClient(Panel(), p);
      for (int i = 0; i < times; ++i) editor_.Session().InjectClick(s.x, s.y);
    });
    editor_.Run();
  }
  void Press(int id) {
    // The button is looked up at once, not in a queued step, so the panel must already be open.
    ClickButton(editor_, win::GetDlgItem(Panel(), id));
    editor_.Run();
  }
  Rgb ScreenAt(int dx, int dy) {
    const win::POINT s = editor_.ScreenOfClient(Panel(), Graph(dx, dy));
    return ScreenPixel(editor_.Session(), s.x, s.y);
  }

  EditorHarness editor_;
};

TEST_F(ToneCurvePanelTest, OpensWithTheStraightCurveOverTheRedDiagonalInAWhiteBox) {
  LoadPattern(editor_, 30, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  const PanelUnits u = CurrentPanelUnits();
  EXPECT_EQ(win::GetWindowText(Panel()), "色調・輝度の補正");
  win::RECT rect;
  win::GetWindowRect(Panel(), &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 12 * u.cw + 256);
  EXPECT_EQ(rect.bottom, 5 * u.ch + 256);
  // The graph starts 6 cw from the left. With its 256 columns in a panel of 12 cw + 256, that
  // leaves about the same margin on the right.
  EXPECT_EQ(Tone().curve.gx, 6 * u.cw);
  EXPECT_EQ(Tone().curve.gy, 3 * u.ch / 2);
  const struct {
    int id;
    const char* text;
    int i;
  } buttons[] = {{5801, "実　行", 0}, {5802, "クリア", 1}, {5803, "選  択", 2}, {5809, "中　止", 3}};
  win::POINT origin{0, 0};
  win::ClientToScreen(Panel(), &origin);
  for (const auto& b : buttons) {
    const win::HWND button = win::GetDlgItem(Panel(), b.id);
    EXPECT_EQ(win::GetWindowText(button), b.text);
    win::GetWindowRect(button, &rect);
    // Four steps of 9 cw are centred in the width of 12 cw + 256, hence (256 - 24 cw) / 2. With a
    // cw of 8 the buttons start at 32, 104, 176 and 248.
    EXPECT_EQ(rect.left - origin.x, (256 - 24 * u.cw) / 2 + 9 * u.cw * b.i);
    EXPECT_EQ(rect.top - origin.y, 2 * u.ch + 256);
  }
  const Rgb white{255, 255, 255};
  const Rgb black{0, 0, 0};
  EXPECT_EQ(ScreenAt(0, 100), black);      // the frame
  EXPECT_EQ(ScreenAt(257, 100), black);
  // Inputs 0 to 255 lie at columns 1 to 256, between the frame lines at 0 and 257, and an output v
  // lies at row 256 - v. Input 100 is therefore column 101, and output 100 is row 156.
  EXPECT_EQ(ScreenAt(101, 256 - 100), black);  // input 100 -> output 100, black over red
  EXPECT_EQ(ScreenAt(50, 50), white);
  EXPECT_EQ(ScreenAt(200, 230), white);
}

TEST_F(ToneCurvePanelTest, ZonesStepTheirParameterAndTheFrameLineIsInNone) {
  LoadPattern(editor_, 30, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  // With the straight curve the middle zones change nothing, so the strength could not be tested
  // without this.
  Press(5803);  // square root: the middle zones act
  ASSERT_EQ(Tone().kind, kCurveSquareRoot);
  // The rows build on each other: each gives the values after its own click on top of all the
  // clicks before, so reordering them breaks the expectations. In the left zones 1 and 41 count
  // while 0 and 42 do not; on the right 257 still counts and 258 does not.
  const struct {
    int dx;
    int dy;
    int black;
    int white;
    int strength;
  } cases[] = {
      {20, 20, 1, 255, 100},  {1, 1, 2, 255, 100},    {41, 41, 3, 255, 100},  {42, 20, 3, 255, 100},
      {0, 20, 3, 255, 100},   {20, 0, 3, 255, 100},   {20, 230, 2, 255, 100}, {230, 20, 2, 255, 100},
      {230, 230, 2, 254, 100}, {257, 230, 2, 253, 100}, {258, 230, 2, 253, 100}, {130, 20, 2, 253, 101},
      {130, 230, 2, 253, 100}, {108, 20, 2, 253, 100}, {130, 120, 2, 253, 100}, {216, 230, 2, 253, 100},
  };
  for (const auto& c : cases) {
    ClickGraph(c.dx, c.dy);
    EXPECT_EQ(Tone().curve.blackLevel, c.black) << c.dx << "," << c.dy;
    EXPECT_EQ(Tone().curve.whiteLevel, c.white) << c.dx << "," << c.dy;
    EXPECT_EQ(Tone().curve.curveStrength, c.strength) << c.dx << "," << c.dy;
  }
}

TEST_F(ToneCurvePanelTest, TenLeftTopClicksLiftTheDarkEndAndExecuteAppliesItWhileShown) {
  // Red runs from 0 to 210 in steps of 30, green sits at the top of the range and blue at the
  // bottom, so one row covers both ends of the curve.
  LoadImageOf(editor_, 8, 6, [](int x, int) { return Rgb{x * 30, 255, 0}; });
  Open();
  ASSERT_NE(Panel(), 0);
  ClickGraph(20, 20, 10);
  EXPECT_EQ(Tone().table.red[0], 10);
  EXPECT_EQ(Tone().table.red[255], 255);
  EXPECT_EQ(Tone().table.green[0], 10);
  // The curve now starts above the diagonal: the screen shows it at output 10.
  EXPECT_EQ(ScreenAt(1, 256 - 10), (Rgb{0, 0, 0}));
  // The raised curve no longer covers the diagonal's first point, so its red shows at input 0,
  // output 0.
  EXPECT_EQ(ScreenAt(1, 256), (Rgb{255, 0, 0}));
  // Has to exist before the button is pressed, or the notice would be missed.
  NoticeRecorder notices(editor_, ScreenOfImage(editor_, 0, 2));
  Press(5801);
  // An ASSERT, because the lines below read Notices()[0].
  ASSERT_EQ(notices.Commands(), kOneNotice);
  EXPECT_NE(notices.Notices()[0].panels[PanelKind::ToneCurve], 0);
  // The notice comes before the repaint: the screen still shows (0, 255, 0).
  EXPECT_EQ(notices.Notices()[0].screen, (Rgb{0, 255, 0}));
  EXPECT_EQ(Panel(), 0);
  for (int x = 0; x < 8; ++x) {
    const int v = x * 30;
    // The ten steps fade out towards white, in whole numbers: 0 becomes 10, 30 becomes 30 + 2250 /
    // 255 = 38, and 210 becomes 211. Green stays at 255 and blue rises from 0 to 10.
    const int expected = v + (255 - v) * 10 / 255;
    EXPECT_EQ(PixelOf(editor_.State().currentImage, x, 2), (Rgb{expected, 255, 10})) << x;
  }
}

TEST_F(ToneCurvePanelTest, ExecuteAtOnceIsTheIdentityWithSnapshotAndNotice) {
  LoadPattern(editor_, 30, 20);
  EditorState& state = editor_.State();
  // Leaves a snapshot that differs from the current picture. The undo image can then equal the
  // picture only if execute took a new snapshot.
  InvertThroughMenu(editor_);
  const std::vector<Rgb> picture = PixelsOf(state.currentImage);
  Open();
  NoticeRecorder notices(editor_, {0, 0});
  Press(5801);
  EXPECT_EQ(PixelsOf(state.currentImage), picture);
  EXPECT_EQ(PixelsOf(state.undoImage), picture);
  EXPECT_EQ(notices.Commands(), kOneNotice);
}

TEST_F(ToneCurvePanelTest, SelectCyclesTheKindsWithResetParametersAndClearResets) {
  LoadPattern(editor_, 30, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  // Kind 1: a middle click repaints but changes nothing.
  ClickGraph(130, 20);
  EXPECT_EQ(Tone().curve.curveStrength, 100);
  EXPECT_EQ(Tone().table.red[64], 64);
  // The square root curve is sqrt(255 * v) cut to a whole number: 16 gives 63 and 64 gives 127.
  // The mirrored one is 255 minus that curve at 255 - v: for 64, sqrt(255 * 191) is cut to 220,
  // leaving 35. The third press comes back to the straight curve.
  const struct {
    CurveKind kind;
    int at16;
    int at64;
    int at192;
  } cycle[] = {{kCurveSquareRoot, 63, 127, 221}, {kCurveMirroredSquareRoot, 9, 35, 129}, {kCurveStraight, 16, 64, 192}};
  for (const auto& c : cycle) {
    ClickGraph(20, 20, 3);  // parameters that the next select resets
    Press(5803);
    EXPECT_EQ(Tone().kind, c.kind);
    EXPECT_EQ(Tone().table.type, c.kind);
    EXPECT_EQ(Tone().curve.blackLevel, 0);
    EXPECT_EQ(Tone().table.red[16], c.at16);
    EXPECT_EQ(Tone().table.red[64], c.at64);
    EXPECT_EQ(Tone().table.blue[192], c.at192);
  }
  // Lowers the white level by five, so that the clear has something to reset.
  ClickGraph(230, 230, 5);
  Press(5802);
  EXPECT_EQ(Tone().curve.whiteLevel, 255);
  EXPECT_EQ(Tone().table.red[255], 255);
}

TEST_F(ToneCurvePanelTest, TheWhiteLevelFallsToZeroAndNoFurther) {
  LoadPattern(editor_, 30, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  // One click for each level from 255 down to 0; the single click after it tests the floor.
  ClickGraph(230, 230, 255);
  EXPECT_EQ(Tone().curve.whiteLevel, 0);
  EXPECT_EQ(Tone().table.red[255], 0);
  ClickGraph(230, 230);
  EXPECT_EQ(Tone().curve.whiteLevel, 0);
  // Cancel applies nothing.
  const std::vector<Rgb> picture = PixelsOf(editor_.State().currentImage);
  // The curve now maps 255 to 0, so applying it by mistake would show in the picture.
  Press(5809);
  EXPECT_EQ(Panel(), 0);
  EXPECT_EQ(PixelsOf(editor_.State().currentImage), picture);
  // Every opening starts straight again.
  Open();
  // The panel was closed with a white level of 0, so the values here can only come from a reset on
  // opening.
  EXPECT_EQ(Tone().kind, kCurveStraight);
  EXPECT_EQ(Tone().curve.whiteLevel, 255);
  EXPECT_EQ(Tone().table.red[255], 255);
}

}  // namespace
}  // namespace kavora::testing
