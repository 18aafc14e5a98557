// The gamma correction panel: the value box as the bar moves, and "補 正"
// applying the library's table, or closing without change where the
// library refuses the gamma.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Each test opens the gamma panel on an already inverted picture, moves its scroll bar with the
// mouse and presses one of its two buttons. The bar counts hundredths, so position 100 shows as
// 1.00. Results are read back as pixels of the current and the undo image and compared with what
// SetUp() stored or with a table fetched straight from the library. The helpers that reach the
// bar, the box or a button need the panel open, so Open() comes first.
constexpr int kBarId = 5911;
constexpr int kBoxId = 5921;

class GammaPanelTest : public ::testing::Test {
 protected:
  // The inversion makes the undo image differ from the current one, so an unwanted new snapshot
  // shows up even when the picture itself keeps its pixels.
  void SetUp() override {
    ASSERT_EQ(editor_.Start(), 1);
    LoadPattern(editor_, 32, 24);
    InvertThroughMenu(editor_);
    picture_ = PixelsOf(editor_.State().currentImage);
    undo_ = PixelsOf(editor_.State().undoImage);
  }

  void Open() {
    editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "ガンマ値による補正"});
    editor_.Run();
  }
  // Looked up anew on each call: the slot is 0 once the panel has closed, which is how the tests
  // see that it is gone.
  win::HWND Panel() { return editor_.State().panels[PanelKind::Gamma]; }
  win::HWND Bar() { return win::GetDlgItem(Panel(), kBarId); }
  std::string Shown() { return win::GetWindowText(win::GetDlgItem(Panel(), kBoxId)); }
  // Bar() is evaluated for each click before the final Run(), so the panel must already be open on
  // entry.
  void ClickTimes(BarSpot spot, int times) {
    for (int i = 0; i < times; ++i) ClickBar(editor_, Bar(), spot);
    editor_.Run();
  }
  void Correct() {
    ClickButton(editor_, win::GetDlgItem(Panel(), 5901));
    editor_.Run();
  }
  // Meaningful only while no correction has been applied since SetUp(), as picture_ and undo_ are
  // not refreshed.
  void ExpectUnchanged() {
    EXPECT_EQ(PixelsOf(editor_.State().currentImage), picture_);
    EXPECT_EQ(PixelsOf(editor_.State().undoImage), undo_);
  }

  EditorHarness editor_;
  std::vector<Rgb> picture_;
  std::vector<Rgb> undo_;
};

TEST_F(GammaPanelTest, OpensAtOneWithItsLayoutAndCorrectingThereChangesNothing) {
  Open();
  ASSERT_NE(Panel(), 0);
  const PanelUnits u = CurrentPanelUnits();
  EXPECT_EQ(win::GetWindowText(Panel()), "ガンマ値による補正");
  win::RECT rect;
  win::GetWindowRect(Panel(), &rect);
  EXPECT_EQ(rect.right - rect.left, 30 * u.cw);
  EXPECT_EQ(rect.bottom - rect.top, 5 * u.ch);
  EXPECT_EQ(Shown(), "1.00");
  int min = -1;
  int max = -1;
  win::GetScrollRange(Bar(), win::SB_CTL, &min, &max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 300);
  EXPECT_EQ(win::GetScrollPos(Bar(), win::SB_CTL), 100);
  EXPECT_EQ(win::GetWindowText(win::GetDlgItem(Panel(), 5901)), "補 正");
  EXPECT_EQ(win::GetWindowText(win::GetDlgItem(Panel(), 5909)), "中 止");
  // At 1.00 the panel closes and even the undo image stays: it still holds the picture from before
  // the inversion, which a new snapshot would have replaced.
  Correct();
  EXPECT_EQ(Panel(), 0);
  ExpectUnchanged();
}

TEST_F(GammaPanelTest, TheBarStepsByHundredthsAndPagesOf37) {
  Open();
  ASSERT_NE(Panel(), 0);
  // Each row continues from the one before: 1.00 + 0.37 = 1.37, two pages down give 1.37 - 0.74 =
  // 0.63, sixty line steps give 0.03, and five more stop at 0.00, the end of the range.
  const struct {
    BarSpot spot;
    int times;
    const char* shown;
  } steps[] = {{BarSpot::RightArrow, 1, "1.01"}, {BarSpot::LeftArrow, 1, "1.00"},  {BarSpot::RightPage, 1, "1.37"},
               {BarSpot::LeftPage, 2, "0.63"},   {BarSpot::LeftArrow, 60, "0.03"}, {BarSpot::LeftArrow, 5, "0.00"}};
  for (const auto& s : steps) {
    ClickTimes(s.spot, s.times);
    EXPECT_EQ(Shown(), s.shown);
  }
  DragThumbToEnd(editor_, Bar(), true);
  editor_.Run();
  EXPECT_EQ(Shown(), "3.00");
  // Closing with 中 止 while the bar stands at 3.00 must drop that value and leave both images
  // alone.
  ClickButton(editor_, win::GetDlgItem(Panel(), 5909));
  editor_.Run();
  EXPECT_EQ(Panel(), 0);
  ExpectUnchanged();
}

TEST_F(GammaPanelTest, CorrectAppliesTheLibrarysInterpolatedTableWhileShown) {
  // One line step (1.01, a table that rounds to the identity for most
  // values) and one page step (1.37, a visible brightening).
  const struct {
    BarSpot spot;
    std::int16_t gamma100;
    const char* shown;
  } cases[] = {{BarSpot::RightArrow, 101, "1.01"}, {BarSpot::RightPage, 137, "1.37"}};
  for (const auto& c : cases) {
    Open();
    ASSERT_NE(Panel(), 0);
    ClickTimes(c.spot, 1);
    ASSERT_EQ(Shown(), c.shown);
    // Taken anew in each round, because the second correction works on the result of the first.
    // The panel itself starts at 1.00 again, or one page step would not show 1.37.
    const std::vector<Rgb> before = PixelsOf(editor_.State().currentImage);
    // Created after the bar clicks, so that it records what 補 正 causes and not what came before.
    NoticeRecorder notices(editor_, {0, 0});
    Correct();
    EXPECT_EQ(Panel(), 0);
    ASSERT_EQ(notices.Commands(), kOneNotice);
    EXPECT_NE(notices.Notices()[0].panels[PanelKind::Gamma], 0);  // still shown while applying
    GammaTableRecord table{};
    ASSERT_EQ(D_GETGAMMATB(c.gamma100, &table), 1);
    const std::vector<Rgb> now = PixelsOf(editor_.State().currentImage);
    ASSERT_EQ(now.size(), before.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      const Rgb& p = before[i];
      // Each channel goes through its own table, indexed by the old value; the mask keeps the low
      // eight bits so the entry compares as 0 to 255.
      ASSERT_EQ(now[i], (Rgb{table.red[p.r] & 0xFF, table.green[p.g] & 0xFF, table.blue[p.b] & 0xFF})) << i;
    }
    EXPECT_EQ(PixelsOf(editor_.State().undoImage), before);
  }
  EXPECT_NE(PixelsOf(editor_.State().currentImage), picture_);
}

TEST_F(GammaPanelTest, BelowTenHundredthsTheLibraryRefusesAndTheTenthDarkens) {
  const struct {
    int rightClicks;  // from 0.00
    bool applies;
  } cases[] = {{5, false}, {10, true}};
  // The order matters: the refused 0.05 leaves the picture intact, so picture_ is still the right
  // baseline when 0.10 is applied.
  for (const auto& c : cases) {
    Open();
    ASSERT_NE(Panel(), 0);
    DragThumbToEnd(editor_, Bar(), false);
    ClickTimes(BarSpot::RightArrow, c.rightClicks);
    Correct();
    EXPECT_EQ(Panel(), 0);
    if (!c.applies) {
      ExpectUnchanged();
      continue;
    }
    const std::vector<Rgb> now = PixelsOf(editor_.State().currentImage);
    long before = 0;
    long after = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
      before += picture_[i].r + picture_[i].g + picture_[i].b;
      after += now[i].r + now[i].g + now[i].b;
    }
    // Summed over all pixels and channels, the brightness must fall below half of what it was.
    EXPECT_LT(after * 2, before);
  }
}

}  // namespace
}  // namespace kavora::testing
