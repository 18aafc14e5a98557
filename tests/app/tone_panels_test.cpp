// The RGB and YSH tone panels driven through their bars and buttons: the
// values shown, what "変 更" applies, and that cancelling applies nothing.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// OpenRgb copies this menu path and adds the item for the wanted mode, so the shared vector stays
// as it is from test to test.
const std::vector<std::string> kRgbMenu{"機能１(ﾌｨﾙﾀ－)", "色調(RGB)"};
const char* const kRgbItems[] = {"色調(RGB)の加減(+-)", "色調(RGB)の乗算1(%)", "色調(RGB)の乗算2(%)"};

// Opens the RGB panel through the menu. The mode counts from 1 while kRgbItems counts from 0, so
// only 1, 2 and 3 are valid; mode 3 picks kRgbItems[2]. Run carries out the menu choice, so the
// panel slot can be read as soon as this returns.
void OpenRgb(EditorHarness& editor, int mode) {
  std::vector<std::string> path = kRgbMenu;
  path.emplace_back(kRgbItems[mode - 1]);
  editor.ChooseMenu(path);
  editor.Run();
}

void OpenYsh(EditorHarness& editor) {
  editor.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "色調(YSH)"});
  editor.Run();
}

win::HWND Item(win::HWND panel, int id) { return win::GetDlgItem(panel, id); }

std::string BoxText(win::HWND panel, int id) { return win::GetWindowText(Item(panel, id)); }

TEST(RgbTonePanel, OpensAtTheNeutralSettingOfEachModeWithItsLayout) {
  const struct {
    int mode;
    const char* title;
    int max;
    const char* start;
  } cases[] = {{1, "色調（ＲＧＢ）の変更１", 510, "  0"},
               {2, "色調（ＲＧＢ）の変更２", 200, "100"},
               {3, "色調（ＲＧＢ）の変更３", 100, " 50"}};
  // Each mode gets an editor of its own, so no panel or bar position carries over from the case
  // before.
  for (const auto& c : cases) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, 40, 30);
    OpenRgb(editor, c.mode);
    const win::HWND panel = editor.State().panels[PanelKind::RgbTone];
    ASSERT_NE(panel, 0) << c.mode;
    const PanelUnits u = CurrentPanelUnits();
    EXPECT_EQ(win::GetWindowText(panel), c.title);
    EXPECT_TRUE(win::IsWindowVisible(panel));
    EXPECT_EQ(win::GetWindow(panel, win::GW_OWNER), editor.State().displayWindow);
    win::RECT rect;
    win::GetWindowRect(panel, &rect);
    // The panel sits at the screen's origin, so its right and bottom edges are also its width and
    // height, in the character units of CurrentPanelUnits.
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 30 * u.cw);
    EXPECT_EQ(rect.bottom, 9 * u.ch);
    // The three bars are 5111 to 5113, and the box showing a bar's value has the bar's number plus
    // 10.
    for (int i = 0; i < 3; ++i) {
      const win::HWND bar = Item(panel, 5111 + i);
      ASSERT_NE(bar, 0);
      int min = -1;
      int max = -1;
      win::GetScrollRange(bar, win::SB_CTL, &min, &max);
      EXPECT_EQ(min, 0);
      EXPECT_EQ(max, c.max);
      // Every mode starts in the middle of its range, but the boxes show it differently: mode 1
      // stands at 510 / 2 = 255 and shows 0, so its box holds the position less 255, while modes 2
      // and 3 show the position itself, 100 and 50.
      EXPECT_EQ(win::GetScrollPos(bar, win::SB_CTL), c.max / 2);
      EXPECT_EQ(BoxText(panel, 5121 + i), c.start);
      win::RECT barRect;
      win::GetWindowRect(bar, &barRect);
      // GetWindowRect gives screen coordinates. Taking off the screen position of the panel's
      // client origin leaves the place within the client area, free of caption and border.
      win::POINT origin{0, 0};
      win::ClientToScreen(panel, &origin);
      EXPECT_EQ(barRect.left - origin.x, 4 * u.cw);
      // The bars are two character heights apart. With a height of 16 the tops are at 4, 36 and
      // 68, and each bar is 2 * 16 / 3 = 10 high, the division dropping the remainder.
      EXPECT_EQ(barRect.top - origin.y, u.ch / 4 + 2 * u.ch * i);
      EXPECT_EQ(barRect.right - barRect.left, 24 * u.cw);
      EXPECT_EQ(barRect.bottom - barRect.top, 2 * u.ch / 3);
    }
    EXPECT_EQ(win::GetWindowText(Item(panel, 5101)), "変 更");
    EXPECT_EQ(win::GetWindowText(Item(panel, 5109)), "中 止");
  }
}

// Gives each bar a different setting, so that mixed-up channels would show: red at the left end (0
// - 255 = -255), green one arrow step up from the middle (256 - 255 = 1) and blue at the right end
// (510 - 255 = 255).
TEST(RgbTonePanel, ModeOneEndValuesReachTheOperation) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  OpenRgb(editor, 1);
  const win::HWND panel = state.panels[PanelKind::RgbTone];
  ASSERT_NE(panel, 0);
  DragThumbToEnd(editor, Item(panel, 5111), false);
  DragThumbToEnd(editor, Item(panel, 5113), true);
  ClickBar(editor, Item(panel, 5112), BarSpot::RightArrow);
  editor.Run();
  EXPECT_EQ(BoxText(panel, 5121), "-255");
  EXPECT_EQ(BoxText(panel, 5122), "  1");
  EXPECT_EQ(BoxText(panel, 5123), "255");
  // Set up before the click so that it is there when the change sends its notice. It watches the
  // screen at image point (17, 11), which is compared with the old pixel below.
  NoticeRecorder notices(editor, ScreenOfImage(editor, 17, 11));
  ClickButton(editor, Item(panel, 5101));
  editor.Run();
  EXPECT_EQ(state.panels[PanelKind::RgbTone], 0);
  // The slot is already 0 here, so the handle saved earlier is what shows that the window itself
  // is gone.
  EXPECT_FALSE(win::IsWindow(panel));
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{39, 29}, std::pair{17, 11}}) {
    const Rgb p = Pattern(x, y);
    // The sums are held to 0..255: red less 255 can't rise above 0, blue plus 255 can't fall below
    // 255, and green gains 1 unless it is already 255.
    EXPECT_EQ(PixelOf(state.currentImage, x, y), (Rgb{0, std::min(p.g + 1, 255), 255}));
    EXPECT_EQ(PixelOf(state.undoImage, x, y), p);
  }
  ASSERT_EQ(notices.Commands(), kOneNotice);
  // The notice comes before the repaint: the screen still shows the old pixel.
  EXPECT_EQ(notices.Notices()[0].screen, Pattern(17, 11));
  EXPECT_EQ(notices.Notices()[0].panels[PanelKind::RgbTone], 0);
}

// A page step is the range divided by 8 without the remainder. Mode 2 steps 200 / 8 = 25, from 100
// to 125 and then twice back to 75; mode 3 steps 100 / 8 = 12, from 50 to 62 and then back to 38.
TEST(RgbTonePanel, PageClicksStepAnEighthOfTheRange) {
  const struct {
    int mode;
    const char* afterRight;
    const char* afterLeftTwice;
  } cases[] = {{2, "125", " 75"}, {3, " 62", " 38"}};
  for (const auto& c : cases) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, 40, 30);
    OpenRgb(editor, c.mode);
    const win::HWND panel = editor.State().panels[PanelKind::RgbTone];
    ASSERT_NE(panel, 0);
    ClickBar(editor, Item(panel, 5111), BarSpot::RightPage);
    editor.Run();
    EXPECT_EQ(BoxText(panel, 5121), c.afterRight) << c.mode;
    ClickBar(editor, Item(panel, 5111), BarSpot::LeftPage);
    ClickBar(editor, Item(panel, 5111), BarSpot::LeftPage);
    editor.Run();
    EXPECT_EQ(BoxText(panel, 5121), c.afterLeftTwice) << c.mode;
    // The second box still has its start value: a click on one bar leaves the others alone.
    EXPECT_EQ(BoxText(panel, 5122), c.mode == 2 ? "100" : " 50");
    // The end of a scroll moves nothing, and a bar of another window is
    // not the panel's.
    const win::HWND bar = Item(panel, 5111);
    const int position = win::GetScrollPos(bar, win::SB_CTL);
    win::SendMessage(panel, win::WM_HSCROLL, win::SB_ENDSCROLL, win::MAKELPARAM(0, bar));
    // The low word of lParam carries the position and the high word the bar's handle. If the panel
    // went by the position without checking the handle, a bar would jump to 7.
    win::SendMessage(panel, win::WM_HSCROLL, win::SB_THUMBPOSITION, win::MAKELPARAM(7, editor.State().mainWindow));
    EXPECT_EQ(win::GetScrollPos(bar, win::SB_CTL), position);
    EXPECT_EQ(BoxText(panel, 5121), c.afterLeftTwice) << c.mode;
  }
}

TEST(RgbTonePanel, OneInstanceKeepsItsModeAndCancelAppliesNothing) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  // The inversion makes the picture and the undo image differ, so a cancel that copied either one
  // over the other would be caught at the end.
  InvertThroughMenu(editor);
  const std::vector<Rgb> picture = PixelsOf(state.currentImage);
  const std::vector<Rgb> undo = PixelsOf(state.undoImage);
  OpenRgb(editor, 1);
  const win::HWND panel = state.panels[PanelKind::RgbTone];
  ASSERT_NE(panel, 0);
  // The panel covers the menu bar's left part; the command comes as its
  // number, as the menu would send it.
  editor.Command(152);
  editor.Run();
  EXPECT_EQ(state.panels[PanelKind::RgbTone], panel);
  EXPECT_EQ(win::GetWindowText(panel), "色調（ＲＧＢ）の変更１");
  EXPECT_EQ(CountPanelWindows(), 1);

  // Moves a bar first, so that there is a change which the cancel has to drop.
  DragThumbToEnd(editor, Item(panel, 5111), true);
  ClickButton(editor, Item(panel, 5109));
  editor.Run();
  EXPECT_EQ(state.panels[PanelKind::RgbTone], 0);
  // The close box is a cancel too.
  OpenRgb(editor, 3);
  const win::HWND second = state.panels[PanelKind::RgbTone];
  ASSERT_NE(second, 0);
  // The reopened panel starts at the middle of mode 3; nothing is left of the mode 1 setting that
  // was cancelled.
  EXPECT_EQ(BoxText(second, 5121), " 50");
  DragThumbToEnd(editor, Item(second, 5112), false);
  editor.ClickSystemClose(second);
  editor.Run();
  EXPECT_EQ(state.panels[PanelKind::RgbTone], 0);
  EXPECT_FALSE(win::IsWindow(second));
  EXPECT_EQ(PixelsOf(state.currentImage), picture);
  EXPECT_EQ(PixelsOf(state.undoImage), undo);
}

// Pressing the button with no bar moved still counts as a change: the pixels stay equal, yet a
// snapshot is taken and one notice is sent. The inversion beforehand leaves the undo image unlike
// the picture, so mode 1 shows that the snapshot is new; for modes 2 and 3 the two are equal
// already.
TEST(RgbTonePanel, ChangeAtOnceRunsTheNeutralOperationWithItsSnapshotAndNotice) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  InvertThroughMenu(editor);
  const std::vector<Rgb> picture = PixelsOf(state.currentImage);
  for (int mode = 1; mode <= 3; ++mode) {
    OpenRgb(editor, mode);
    NoticeRecorder notices(editor, {0, 0});
    ClickButton(editor, Item(state.panels[PanelKind::RgbTone], 5101));
    editor.Run();
    EXPECT_EQ(PixelsOf(state.currentImage), picture) << mode;
    EXPECT_EQ(PixelsOf(state.undoImage), picture) << mode;
    EXPECT_EQ(notices.Commands(), kOneNotice) << mode;
  }
}

// Pure red has a brightness of 30 * 255 / 100 = 76.5, which is the grey left at saturation 0. Half
// a turn of hue mirrors each channel about that value: red gives 153 - 255, held at 0, and green
// and blue give 153 - 0. Both ends of the hue bar therefore yield the same colour, and the
// allowance of 1 covers rounding.
TEST(YshTonePanel, HueEndsTurnByHalfACircleAndSaturationZeroGivesGrey) {
  const struct {
    int bar;     // 5211 brightness, 5212 saturation, 5213 hue
    bool right;  // the end the thumb is dragged to
    const char* shown;
    Rgb low;  // expected colour of pure red, each channel low..low+1
  } cases[] = {{5213, false, "-180", {0, 152, 152}},
               {5213, true, "180", {0, 152, 152}},
               {5212, false, "  0", {76, 76, 76}},
               {5211, false, "  0", {0, 0, 0}}};
  for (const auto& c : cases) {
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadImageOf(editor, 16, 12, Uniform({255, 0, 0}));
    EditorState& state = editor.State();
    OpenYsh(editor);
    const win::HWND panel = state.panels[PanelKind::YshTone];
    ASSERT_NE(panel, 0);
    EXPECT_EQ(win::GetWindowText(panel), "色調（ＹＳＨ）の変更");
    EXPECT_EQ(BoxText(panel, 5221), "100");
    EXPECT_EQ(BoxText(panel, 5222), "100");
    EXPECT_EQ(BoxText(panel, 5223), "  0");
    DragThumbToEnd(editor, Item(panel, c.bar), c.right);
    editor.Run();
    // Box numbers again follow the bars: hue bar 5213 writes to box 5223.
    EXPECT_EQ(BoxText(panel, c.bar + 10), c.shown);
    NoticeRecorder notices(editor, ScreenOfImage(editor, 5, 5));
    ClickButton(editor, Item(panel, 5201));
    editor.Run();
    EXPECT_EQ(state.panels[PanelKind::YshTone], 0);
    const Rgb p = PixelOf(state.currentImage, 5, 5);
    EXPECT_GE(p.r, c.low.r) << c.shown;
    EXPECT_LE(p.r, c.low.r + 1) << c.shown;
    EXPECT_GE(p.g, c.low.g) << c.shown;
    EXPECT_LE(p.g, c.low.g + 1) << c.shown;
    EXPECT_GE(p.b, c.low.b) << c.shown;
    EXPECT_LE(p.b, c.low.b + 1) << c.shown;
    EXPECT_EQ(PixelOf(state.undoImage, 5, 5), (Rgb{255, 0, 0}));
    ASSERT_EQ(notices.Commands(), kOneNotice);
    // Repainted before the notice: the screen already shows the result.
    EXPECT_EQ(notices.Notices()[0].screen, p) << c.shown;
  }
}

TEST(TonePanels, DiscardingTheImageClosesEveryPanelAndTheyOpenAgainAfterALoad) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 40, 30);
  EditorState& state = editor.State();
  OpenRgb(editor, 2);
  editor.Command(160);  // the RGB panel covers the menu
  editor.Run();
  // The handles are kept because the slots are cleared on closing, and IsWindow below still needs
  // them.
  const win::HWND rgb = state.panels[PanelKind::RgbTone];
  const win::HWND ysh = state.panels[PanelKind::YshTone];
  ASSERT_NE(rgb, 0);
  ASSERT_NE(ysh, 0);
  editor.Command(14);  // 画像破棄, sent as its number: the panels cover the menu
  editor.Run();
  EXPECT_EQ(state.panels[PanelKind::RgbTone], 0);
  EXPECT_EQ(state.panels[PanelKind::YshTone], 0);
  EXPECT_FALSE(win::IsWindow(rgb));
  EXPECT_FALSE(win::IsWindow(ysh));
  // Without an image the commands open nothing.
  OpenRgb(editor, 1);
  EXPECT_EQ(state.panels[PanelKind::RgbTone], 0);
  LoadPattern(editor, 40, 30);
  OpenYsh(editor);
  // Opened in the opposite order to the first time. The RGB command goes by number, since the YSH
  // panel is now the one in the way.
  editor.Command(151);
  editor.Run();
  EXPECT_NE(state.panels[PanelKind::RgbTone], 0);
  EXPECT_NE(state.panels[PanelKind::YshTone], 0);
  // Closing the display window with its close box closes them as well.
  editor.ClickSystemClose(state.displayWindow);
  editor.Run();
  EXPECT_EQ(state.displayWindow, 0);
  EXPECT_EQ(state.panels[PanelKind::RgbTone], 0);
  EXPECT_EQ(state.panels[PanelKind::YshTone], 0);
  // Counts the windows themselves, which would reveal a panel left open after its slot was
  // cleared.
  EXPECT_EQ(CountPanelWindows(), 0);
}

}  // namespace
}  // namespace kavora::testing
