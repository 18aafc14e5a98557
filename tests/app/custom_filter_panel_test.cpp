// The custom filter panel: its fields typed into, the keys of the
// REDARAZCTL table moving the focus from whatever window has it, the sum,
// the two message boxes, "実　行", "クリア", "中　止", and the matrix kept
// for the run.
#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "panels/panel_states.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/message_box.h"
#include "platform/user/dispatch_recorder.h"
#include "platform/user/input_state.h"
#include "platform/user/message_box_window.h"
#include "platform/user/window.h"
#include "tests/app/editor_harness.h"
#include "tests/app/message_box_recorder.h"
#include "tests/app/panel_driver.h"

namespace kavora::testing {
namespace {

// Types into the custom filter panel, presses its keys and buttons, and checks the focus, the
// stored matrix, the painted sum and the picture. Text in the fields and the matrix are separate:
// typing changes only the text, and the matrix follows when a navigation key, a click on the panel
// or a button makes the panel read its fields. The matrix outlives the panel, so a reopened panel
// shows what was last read. The fixture's helpers queue input and mostly run it at once; Type only
// queues, so its callers have to run the editor before checking.
constexpr int kFirstField = 5350;

// Holds one started editor per test. The tests load a picture before Open and then assert that the
// panel exists, since the field lookups need its window.
class CustomFilterPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(editor_.Start(), 1); }

  void Open() {
    editor_.ChooseMenu({"機能１(ﾌｨﾙﾀ－)", "フィルター", "カスタムフィルター"});
    editor_.Run();
  }
  win::HWND Panel() { return editor_.State().panels[PanelKind::CustomFilter]; }
  // Fields 0 to 24 are the 5 x 5 coefficients row by row, so 12 is the centre. Field 25 is the
  // divisor and 26 the offset.
  win::HWND Field(int k) { return win::GetDlgItem(Panel(), kFirstField + k); }
  // Turns the focused control's id back into a field index, for example 5362 into 12. Results
  // outside 0 to 26 mean that the focus is not in a field.
  int FocusedField() const { return win::GetDlgCtrlID(win::GetFocus()) - kFirstField; }
  // The values as last read by the panel, not the text now in the fields.
  const FilterMatrix& Matrix() const { return CurrentPanelStates().customFilter.matrix; }
  void Type(int k, const std::string& text) { TypeInto(editor_, Field(k), text); }
  // For buttons that open no message box. A box would wait for an answer during Run, so such
  // clicks go through PressAndAnswer, which queues the answer first.
  void Press(int id) {
    ClickButton(editor_, win::GetDlgItem(Panel(), id));
    editor_.Run();
  }
  // A button whose click shows a message box, answered with Enter.
  void PressAndAnswer(int id) {
    ClickButton(editor_, win::GetDlgItem(Panel(), id));
    editor_.AnswerMessageBox();
    editor_.Run();
  }

  // Declared before the box recorder, so it is constructed first and destroyed last, and the
  // recorder lives entirely within the editor's lifetime.
  EditorHarness editor_;
  MessageBoxRecorder boxes_;
};

TEST_F(CustomFilterPanelTest, FirstOpeningShowsEmptyFieldsInTheirPlacesAndFocusesTheCentre) {
  LoadPattern(editor_, 20, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  const PanelUnits u = CurrentPanelUnits();
  EXPECT_EQ(win::GetWindowText(Panel()), "カスタムフィルター");
  // The mask keeps the general window styles in the high word and drops the low word. The cast
  // makes the comparison unsigned, as WS_POPUP is the top bit.
  EXPECT_EQ(static_cast<win::DWORD>(win::GetWindowLong(Panel(), win::GWL_STYLE)) & 0xFFFF0000u,
            win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU | win::WS_MAXIMIZEBOX);
  win::RECT rect;
  win::GetWindowRect(Panel(), &rect);
  EXPECT_EQ(rect.right - rect.left, 37 * u.cw);
  EXPECT_EQ(rect.bottom - rect.top, 16 * u.ch);
  win::POINT origin{0, 0};
  // Gives the screen position of the client area's corner, so that the fields' screen rectangles
  // can be compared with places measured inside the panel.
  win::ClientToScreen(Panel(), &origin);
  // Columns are 7 character widths apart and rows 2 character heights. Field 12 is in column 2,
  // row 2: x = 2 + 2 * 7 = 16 and y = 1 + 2 * 2 = 5.
  const struct {
    int k;
    int x;
    int y;
  } places[] = {{0, 2 * u.cw, u.ch},       {4, 30 * u.cw, u.ch},      {12, 16 * u.cw, 5 * u.ch},
                {24, 30 * u.cw, 9 * u.ch}, {25, 9 * u.cw, 11 * u.ch}, {26, 23 * u.cw, 11 * u.ch}};
  for (const auto& p : places) {
    win::GetWindowRect(Field(p.k), &rect);
    EXPECT_EQ(rect.left - origin.x, p.x) << p.k;
    EXPECT_EQ(rect.top - origin.y, p.y) << p.k;
    EXPECT_EQ(rect.right - rect.left, 5 * u.cw) << p.k;
    EXPECT_EQ(rect.bottom - rect.top, u.ch + u.ch / 2) << p.k;
  }
  for (int k = 0; k < 27; ++k) EXPECT_EQ(win::GetWindowText(Field(k)), "") << k;
  EXPECT_EQ(FocusedField(), 12);
  EXPECT_EQ(Matrix().sum, 0);
  EXPECT_EQ(win::GetWindowText(win::GetDlgItem(Panel(), 5301)), "実　行");
  EXPECT_EQ(win::GetWindowText(win::GetDlgItem(Panel(), 5302)), "クリア");
  EXPECT_EQ(win::GetWindowText(win::GetDlgItem(Panel(), 5309)), "中　止");
}

TEST_F(CustomFilterPanelTest, KeysMoveTheFocusAsTheNavigationTableSays) {
  LoadPattern(editor_, 20, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  // Tab and Enter go round from 26 to 0, and Shift+Tab goes back the other way, while Shift+Left
  // and Shift+Right stop at the ends. Up and Down move by a row of five, as from 7 to 12, with or
  // without Shift. Below the last row only 21 and 23 lead on, to the divisor and the offset, and
  // those two lead back up to them.
  const struct {
    int from;
    win::UINT key;
    bool shift;
    int to;
  } cases[] = {
      {26, win::VK_RETURN, false, 0}, {5, win::VK_RETURN, false, 6}, {26, win::VK_TAB, false, 0},
      {0, win::VK_TAB, true, 26},     {9, win::VK_TAB, true, 8},     {0, win::VK_LEFT, true, 0},
      {7, win::VK_LEFT, true, 6},     {26, win::VK_RIGHT, true, 26}, {4, win::VK_RIGHT, true, 5},
      {21, win::VK_DOWN, false, 25},  {23, win::VK_DOWN, true, 26},  {22, win::VK_DOWN, false, 22},
      {20, win::VK_DOWN, false, 20},  {24, win::VK_DOWN, false, 24}, {25, win::VK_DOWN, false, 25},
      {7, win::VK_DOWN, false, 12},   {25, win::VK_UP, false, 21},   {26, win::VK_UP, true, 23},
      {3, win::VK_UP, false, 3},      {12, win::VK_UP, false, 7},    {19, win::VK_DOWN, true, 24},
  };
  for (const auto& c : cases) {
    // Clicking the starting field makes each case independent of where the previous one left the
    // focus.
    editor_.ClickClient(Field(c.from), CentreOf(Field(c.from)));
    if (c.shift) {
      ShiftKey(editor_, c.key);
    } else {
      editor_.Key(c.key);
    }
    editor_.Run();
    EXPECT_EQ(FocusedField(), c.to) << "from " << c.from << " key " << c.key << (c.shift ? " with Shift" : "");
  }
  // Left and Right alone stay inside the field.
  Type(3, "12");
  // Without Shift the key belongs to the edit field and does not move the focus.
  editor_.Key(win::VK_LEFT);
  editor_.Run();
  EXPECT_EQ(FocusedField(), 3);
}

TEST_F(CustomFilterPanelTest, TableKeysAreTakenFromOtherWindowsAndDoNothingOutsideTheFields) {
  LoadPattern(editor_, 20, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  Type(0, "4");
  editor_.Run();
  const win::HWND display = editor_.State().displayWindow;
  win::SetFocus(display);
  win::DispatchRecorder& recorder = editor_.Session().Recorder();
  // Drops the messages recorded so far, so that the lists below hold only what the four keys
  // cause.
  recorder.Clear();
  recorder.Start();
  for (const win::UINT key : {win::VK_TAB, win::VK_RETURN, win::VK_UP, win::VK_DOWN}) {
    editor_.Key(key);
    editor_.Run();
    EXPECT_EQ(win::GetFocus(), display) << key;
  }
  recorder.Stop();
  // The key presses went to the panel as its commands; the display window
  // saw no press nor character of them (only their releases).
  for (const win::RecordedMessage& m : recorder.For(display)) {
    EXPECT_NE(m.message, win::WM_KEYDOWN) << m.wParam;
    EXPECT_NE(m.message, win::WM_CHAR) << m.wParam;
  }
  std::vector<win::WPARAM> commands;
  for (const win::RecordedMessage& m : recorder.For(Panel())) {
    if (m.message == win::WM_COMMAND) commands.push_back(m.wParam);
  }
  // One command per key, in the order pressed: Tab 901, Enter 909, Up 905, Down 903. The whole
  // wParam is compared, so its high word has to be 0 as well.
  EXPECT_EQ(commands, (std::vector<win::WPARAM>{901, 909, 905, 903}));
  // Nothing was read while the focus was outside the fields.
  EXPECT_EQ(Matrix().sum, 0);
  // Back in a field, the keys move again and the fields are read.
  editor_.ClickClient(Field(0), CentreOf(Field(0)));
  editor_.Key(win::VK_TAB);
  editor_.Run();
  EXPECT_EQ(FocusedField(), 1);
  // The "4" typed at the start was still waiting in field 0 and is read only now, by the Tab
  // pressed inside a field.
  EXPECT_EQ(Matrix().sum, 4);
}

TEST_F(CustomFilterPanelTest, TheSumIsRepaintedWhenTheFieldsAreRead) {
  LoadPattern(editor_, 20, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  const PanelUnits u = CurrentPanelUnits();
  // The pixels where "[%d]" is painted.
  const auto sumPixels = [&] {
    const win::Surface& screen = editor_.Session().ComposeScreen();
    const win::POINT origin = editor_.ScreenOfClient(Panel(), {30 * u.cw, 11 * u.ch});
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < u.ch + u.ch / 2; ++y) {
      for (int x = 0; x < 6 * u.cw; ++x) pixels.push_back(screen.At(origin.x + x, origin.y + y));
    }
    return pixels;
  };
  const std::vector<std::uint32_t> zero = sumPixels();
  Type(0, "3");
  editor_.Run();
  EXPECT_EQ(sumPixels(), zero);  // not while typing
  editor_.Key(win::VK_TAB);
  editor_.Run();
  EXPECT_EQ(FocusedField(), 1);
  EXPECT_EQ(Matrix().sum, 3);
  const std::vector<std::uint32_t> three = sumPixels();
  EXPECT_NE(three, zero);
  Press(5302);
  // Equal to the very first picture, so the repaint must also have erased the earlier digit.
  EXPECT_EQ(sumPixels(), zero);
}

TEST_F(CustomFilterPanelTest, FieldsAreReadByTheDecimalRulesAndWrapTo16Bits) {
  LoadPattern(editor_, 20, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  // A minus counts before or after the digits, spaces are skipped, and other characters end the
  // number, so "x5" is 0 and "5x" is 5. Only the first five digits of "123456" count. 99999 does
  // not fit 16 bits and becomes 99999 - 131072 = -31073.
  const struct {
    int k;
    const char* typed;
    std::int16_t value;
  } cases[] = {{0, "-12", -12}, {1, "12-", -12}, {2, "99999", -31073}, {3, "x5", 0}, {4, "5x", 5},
               {5, "1 2", 12},  {6, "+-5", 0},   {7, "123456", 12345}, {25, "3", 3}, {26, "-7", -7}};
  for (const auto& c : cases) Type(c.k, c.typed);
  // A single Tab reads all the fields, not just the one that has the focus.
  editor_.Key(win::VK_TAB);
  editor_.Run();
  const FilterMatrix& m = Matrix();
  for (const auto& c : cases) {
    const std::int16_t read = c.k == 25   ? m.divisor
                              : c.k == 26 ? m.offset
                                          : m.coefficients[static_cast<std::size_t>(c.k)];
    EXPECT_EQ(read, c.value) << c.typed;
  }
  // Only the coefficients are added, giving -18735. The divisor 3 and the offset -7 stay out of
  // the sum.
  EXPECT_EQ(m.sum, static_cast<std::int16_t>(-12 - 12 - 31073 + 0 + 5 + 12 + 0 + 12345));
  // A click on the panel itself reads the fields too.
  Type(8, "100");
  editor_.ClickClient(Panel(), {2, 2});
  editor_.Run();
  EXPECT_EQ(Matrix().coefficients[8], 100);
}

TEST_F(CustomFilterPanelTest, TheTwoRefusalsShowTheirBoxesAndRunNothing) {
  LoadPattern(editor_, 20, 20);
  const std::vector<Rgb> original = PixelsOf(editor_.State().currentImage);
  Open();
  ASSERT_NE(Panel(), 0);
  // Nothing is filled in yet, so both refusals would apply. The divisor is checked first, and the
  // box about the missing data appears only once the divisor is 1.
  PressAndAnswer(5301);
  Type(25, "1");
  PressAndAnswer(5301);
  ASSERT_EQ(boxes_.Shown().size(), 2u);
  EXPECT_EQ(boxes_.Shown()[0].text, "スケール値が０です");
  EXPECT_EQ(boxes_.Shown()[1].text, "データが設定されていません");
  for (const BoxShown& box : boxes_.Shown()) {
    EXPECT_EQ(box.caption, "カスタムフィルター");
    EXPECT_EQ(box.owner, Panel());
    EXPECT_EQ(box.type, win::MB_OK);
  }
  EXPECT_NE(Panel(), 0);
  EXPECT_EQ(win::FindWindow(win::kMessageBoxClass, nullptr), 0);
  EXPECT_EQ(PixelsOf(editor_.State().currentImage), original);
}

// After a refusal's box the keys go to the field still to fill: the
// divisor for "スケール値が０です", the centre for "データが設定されていません".
TEST_F(CustomFilterPanelTest, AfterARefusalDigitsAndTabGoToTheFieldToFill) {
  LoadPattern(editor_, 20, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  const struct {
    const char* centre;
    const char* divisor;
    const char* box;
    int field;
  } cases[] = {{"2", "", "スケール値が０です", 25}, {"", "1", "データが設定されていません", 12}};
  for (const auto& c : cases) {
    // Both rounds use the same open panel, so the recorded boxes are cleared for the count of one
    // to hold in each.
    boxes_.Clear();
    Type(12, c.centre);
    Type(25, c.divisor);
    // Leaves the focus in field 3, away from both expected fields, so that finding it in 25 or 12
    // afterwards is the work of the refusal.
    Type(3, "");
    PressAndAnswer(5301);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, c.box);
    // The text goes to whichever window has the focus at that moment, with no click on a field, as
    // when the user simply types on after closing the box.
    editor_.Then([&] { editor_.Session().InjectText("7"); });
    editor_.Key(win::VK_TAB);
    editor_.Run();
    EXPECT_EQ(win::GetWindowText(Field(c.field)), "7") << c.box;
    // Tab moves one field on from where the digit went: 25 to 26, or 12 to 13.
    EXPECT_EQ(FocusedField(), c.field + 1) << c.box;
  }
}

TEST_F(CustomFilterPanelTest, ExecuteClosesThePanelFirstAndRunsThePointScale) {
  LoadImageOf(editor_, 10, 8, [](int x, int) { return Rgb{x * 20, 100, 200}; });
  Open();
  ASSERT_NE(Panel(), 0);
  Type(12, "2");
  Type(25, "1");
  // A notice stand-in that sees whether the panel was gone by then.
  NoticeRecorder notices(editor_, {0, 0});
  Press(5301);
  EXPECT_EQ(Panel(), 0);
  ASSERT_EQ(notices.Commands(), kOneNotice);
  // The state recorded with the notice already has no panel, which shows that the panel closes
  // before the filter reports its change.
  EXPECT_EQ(notices.Notices()[0].panels[PanelKind::CustomFilter], 0);
  for (int x = 0; x < 10; ++x) {
    // The centre 2 over the divisor 1 doubles each channel and stops at 255: red is 240 at x = 6
    // and 255 from x = 7 on, and blue 200 ends at 255 as well.
    EXPECT_EQ(PixelOf(editor_.State().currentImage, x, 3), (Rgb{std::min(x * 40, 255), 200, 255})) << x;
  }
  EXPECT_EQ(PixelOf(editor_.State().undoImage, 9, 3), (Rgb{180, 100, 200}));
  // Reopened, the panel shows the matrix just used.
  Open();
  ASSERT_NE(Panel(), 0);
  EXPECT_EQ(win::GetWindowText(Field(12)), "2");
  EXPECT_EQ(win::GetWindowText(Field(25)), "1");
  // An offset of 0 is shown as an empty field, and so is a coefficient of 0.
  EXPECT_EQ(win::GetWindowText(Field(26)), "");
  EXPECT_EQ(win::GetWindowText(Field(0)), "");
}

TEST_F(CustomFilterPanelTest, ClearEmptiesTheMatrixAndCancelKeepsOnlyWhatWasRead) {
  LoadPattern(editor_, 20, 20);
  Open();
  ASSERT_NE(Panel(), 0);
  Type(3, "3");
  // Queued between the two entries, so the fields are read after the 3 is typed and before the 9
  // is.
  editor_.Key(win::VK_TAB);
  Type(4, "9");  // typed after the last read
  Press(5309);
  EXPECT_EQ(Panel(), 0);
  Open();
  ASSERT_NE(Panel(), 0);
  EXPECT_EQ(win::GetWindowText(Field(3)), "3");
  EXPECT_EQ(win::GetWindowText(Field(4)), "");
  // Closing with 5309 did not read the fields, so the 9 is lost and only the 3 counts.
  EXPECT_EQ(Matrix().sum, 3);

  Type(25, "5");
  editor_.Key(win::VK_TAB);
  editor_.Run();
  // Clearing empties the stored matrix and not only the texts. That is why the reopened panel
  // further down is still empty.
  Press(5302);
  for (int k = 0; k < 27; ++k) EXPECT_EQ(win::GetWindowText(Field(k)), "") << k;
  EXPECT_EQ(FocusedField(), 12);
  EXPECT_EQ(Matrix().sum, 0);
  EXPECT_EQ(Matrix().divisor, 0);
  // Closed with the close box and opened again: still empty.
  editor_.ClickSystemClose(Panel());
  editor_.Run();
  EXPECT_EQ(Panel(), 0);
  Open();
  ASSERT_NE(Panel(), 0);
  EXPECT_EQ(win::GetWindowText(Field(3)), "");
}

TEST_F(CustomFilterPanelTest, ChoosingTheCommandAgainOpensNoSecondPanel) {
  LoadPattern(editor_, 20, 20);
  Open();
  const win::HWND panel = Panel();
  ASSERT_NE(panel, 0);
  // Sends the command by its number while the panel is open. The unchanged handle and the window
  // count together rule out both a replaced panel and an extra one.
  editor_.Command(178);
  editor_.Run();
  EXPECT_EQ(Panel(), panel);
  EXPECT_EQ(CountPanelWindows(), 1);
}

}  // namespace
}  // namespace kavora::testing
