// The text input panel: its layout, the answers its buttons and close box
// give, the 39-unit cut, and the refusal of a second panel while one is
// open. The caller waits in the panel's own loop while the test types.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/panel_framework.h"
#include "effects/text_input_panel.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "tests/app/compose_driver.h"

namespace kavora::testing {
namespace {

// Joins whole pieces, so a multi-byte character is never split.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Takes the control's screen rectangle relative to the panel's client origin, which leaves caption
// and border out of the position. In the result, right and bottom hold width and height, not
// edges.
win::RECT ChildRect(win::HWND panel, int id) {
  win::RECT r;
  win::GetWindowRect(win::GetDlgItem(panel, id), &r);
  win::POINT origin{0, 0};
  win::ClientToScreen(panel, &origin);
  return {r.left - origin.x, r.top - origin.y, r.right - r.left, r.bottom - r.top};  // x, y, width, height
}

// TextInputPanel does not return until the panel is closed, so the later steps run inside its
// wait. The step that checks the layout must come before the one that clicks cancel.
TEST(TextInputPanel, OpensAtItsPlaceWithItsControlsInLayoutUnits) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 20, 20);
  std::string text = "初期";
  int result = -1;
  editor.Then([&] { result = TextInputPanel(100, 100, editor.State().displayWindow, "文字列入力", text); });
  editor.Then([&] {
    const win::HWND panel = editor.State().panels[PanelKind::StringInput];
    ASSERT_NE(panel, 0);
    // Expected sizes are multiples of the current units and not fixed pixels. With cw 8 and ch 16
    // the panel would be 320 x 80 and the field 288 x 20 at (16, 8).
    const PanelUnits u = CurrentPanelUnits();
    win::RECT r;
    win::GetWindowRect(panel, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 40 * u.cw);
    EXPECT_EQ(r.bottom - r.top, 5 * u.ch);
    EXPECT_EQ(win::GetWindowText(panel), "文字列入力");
    EXPECT_EQ(win::GetWindow(panel, win::GW_OWNER), editor.State().displayWindow);
    // Integer division, so a ch of 18 gives 22.
    const int rowHeight = 5 * u.ch / 4;
    const struct {
      int id;
      win::RECT expected;  // x, y, width, height
      const char* text;
    } controls[] = {
        {kTextInputField, {2 * u.cw, u.ch / 2, 36 * u.cw, rowHeight}, "初期"},
        {kTextInputOk, {8 * u.cw, 5 * u.ch / 2, 6 * u.cw, rowHeight}, "O K"},
        {kTextInputCancel, {24 * u.cw, 5 * u.ch / 2, 6 * u.cw, rowHeight}, "ｷｬﾝｾﾙ"},
    };
    for (const auto& c : controls) {
      const win::RECT got = ChildRect(panel, c.id);
      EXPECT_EQ(got.left, c.expected.left) << c.id;
      EXPECT_EQ(got.top, c.expected.top) << c.id;
      EXPECT_EQ(got.right, c.expected.right) << c.id;
      EXPECT_EQ(got.bottom, c.expected.bottom) << c.id;
      EXPECT_EQ(win::GetWindowText(win::GetDlgItem(panel, c.id)), c.text) << c.id;
    }
    // The field has the focus from the start, so text can be typed without a click.
    EXPECT_EQ(win::GetFocus(), win::GetDlgItem(panel, kTextInputField));
  });
  ClickTextPanelControl(editor, kTextInputCancel);
  editor.Run();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(text, "初期");
  EXPECT_EQ(editor.State().panels[PanelKind::StringInput], 0);
}

// One run of the panel: what it starts with, what is typed, how it is closed and what the caller
// gets back.
struct AnswerCase {
  const char* name;
  std::string initial;
  std::string typed;  // appended to the initial text
  int button;         // 0: the caption's close box
  int result;
  std::string text;  // the caller's text afterwards
};

// Needs no state of its own; each case builds its editor in the test body.
class TextInputAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TextInputAnswers, GiveTheResultAndText) {
  const AnswerCase c = GetParam();
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 20, 20);
  // The panel takes this string by reference, both as the initial text and as the place for the
  // answer, so it is a copy of the case's text.
  std::string text = c.initial;
  int result = -1;
  editor.Then([&] { result = TextInputPanel(100, 100, editor.State().displayWindow, "文字列入力", text); });
  if (c.button != 0) {
    AnswerTextPanel(editor, c.typed, c.button);
  } else {
    editor.Then([&] {
      if (!c.typed.empty()) editor.Session().InjectText(c.typed);
      // The panel is looked up when the step runs, since it does not exist yet while the steps are
      // being queued.
      editor.ClickSystemClose(editor.State().panels[PanelKind::StringInput]);
    });
  }
  editor.Run();
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(editor.State().panels[PanelKind::StringInput], 0);
}

// The limit of 39 counts a half-width character as one unit and a full-width one as two. Nineteen
// full-width characters take 38 units and a twentieth would need 40, so it is dropped whole. An
// empty text counts as a cancel even when OK is clicked.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextInputAnswers,
    ::testing::Values(
        AnswerCase{"EmptyOkIsACancel", "", "", kTextInputOk, 0, ""},
        AnswerCase{"InitialTextConfirmed", "abc", "", kTextInputOk, 1, "abc"},
        AnswerCase{"TypedAfterTheInitialText", "ab", "cd", kTextInputOk, 1, "abcd"},
        AnswerCase{"FortyHalfWidthKeepThirtyNine", "", Repeat("x", 40), kTextInputOk, 1, Repeat("x", 39)},
        AnswerCase{"TwentyFullWidthKeepNineteen", "", Repeat("あ", 20), kTextInputOk, 1, Repeat("あ", 19)},
        AnswerCase{"LimitStopsTyping", "", Repeat("y", 45), kTextInputOk, 1, Repeat("y", 39)},
        AnswerCase{"CancelLeavesTheText", "keep", "zz", kTextInputCancel, 0, "keep"},
        AnswerCase{"CloseBoxIsACancel", "keep", "zz", 0, 0, "keep"}),
    [](const ::testing::TestParamInfo<AnswerCase>& test) { return std::string(test.param.name); });

// The second call is made from a step running inside the first call's wait. It has to return at
// once with 0, leaving its own text and the open panel alone, after which the first panel can
// still be answered.
TEST(TextInputPanel, ASecondRequestWhileOneIsOpenIsRefusedAtOnce) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 20, 20);
  std::string first;
  std::string second = "unchanged";
  int firstResult = -1;
  int secondResult = -1;
  win::HWND openPanel = 0;
  editor.Then([&] { firstResult = TextInputPanel(300, 200, editor.State().displayWindow, "一つ目", first); });
  editor.Then([&] {
    openPanel = editor.State().panels[PanelKind::StringInput];
    secondResult = TextInputPanel(100, 100, editor.State().displayWindow, "二つ目", second);
    // The stored handle must still be the first panel's; AnswerTextPanel and the closing code find
    // the panel through it.
    EXPECT_EQ(editor.State().panels[PanelKind::StringInput], openPanel);
  });
  AnswerTextPanel(editor, "12");
  editor.Run();
  EXPECT_NE(openPanel, 0);
  EXPECT_EQ(secondResult, 0);
  EXPECT_EQ(second, "unchanged");
  EXPECT_EQ(firstResult, 1);
  EXPECT_EQ(first, "12");
}

TEST(TextInputPanel, OtherWindowsKeepWorkingWhileItWaits) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 60, 40);
  std::string text;
  int result = -1;
  editor.Then([&] { result = TextInputPanel(300, 200, editor.State().displayWindow, "文字列入力", text); });
  // A selection dragged in the display window while the panel waits.
  editor.Drag(editor.State().displayWindow, {5, 6}, {25, 16});
  // The drag was made in the display window, so the field is clicked first to make sure the typed
  // text goes to it.
  ClickTextPanelControl(editor, kTextInputField);
  AnswerTextPanel(editor, "ok");
  editor.Run();
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(editor.State().selection.active);
  // The drag from (5, 6) to (25, 16) gives 20 x 10.
  EXPECT_EQ(editor.State().selection.width, 20);
  EXPECT_EQ(editor.State().selection.height, 10);
}

// Both keys are pressed after the same typing, so the cases differ only in the key: Enter hands
// over "old25", Escape leaves the caller's "old".
TEST(TextInputPanel, EnterConfirmsAndEscapeCancelsAsInADialog) {
  const struct {
    win::UINT key;
    int result;
    const char* text;
  } cases[] = {{win::VK_RETURN, 1, "old25"}, {win::VK_ESCAPE, 0, "old"}};
  for (const auto& c : cases) {
    // Each key gets its own editor, so nothing from the first panel carries over into the second
    // case.
    EditorHarness editor;
    ASSERT_EQ(editor.Start(), 1);
    LoadPattern(editor, 20, 20);
    std::string text = "old";
    int result = -1;
    editor.Then([&] { result = TextInputPanel(300, 200, editor.State().displayWindow, "文字列入力", text); });
    editor.Then([&] { editor.Session().InjectText("25"); });
    editor.Key(c.key);
    editor.Run();
    EXPECT_EQ(result, c.result) << c.key;
    EXPECT_EQ(text, c.text) << c.key;
    EXPECT_EQ(editor.State().panels[PanelKind::StringInput], 0) << c.key;
  }
}

// The panel goes away together with the window that owns it. The waiting call must notice this and
// return 0, and the text typed until then is discarded.
TEST(TextInputPanel, ClosesWithTheDisplayWindowAsACancel) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 20, 20);
  std::string text = "keep";
  int result = -1;
  editor.Then([&] { result = TextInputPanel(100, 100, editor.State().displayWindow, "文字列入力", text); });
  editor.Then([&] {
    editor.Session().InjectText("typed");
    editor.Command(14);
  });
  editor.Run();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(editor.State().displayWindow, 0);
  EXPECT_EQ(editor.State().panels[PanelKind::StringInput], 0);
}

// The quit message is posted while the panel's own loop is running, so that loop is the one to
// receive it. It has to end the wait with 0 and also pass the quit on, or the outer loop would
// keep running.
TEST(TextInputPanel, AQuitMessageEndsTheWaitAndStillEndsTheProgram) {
  EditorHarness editor;
  ASSERT_EQ(editor.Start(), 1);
  LoadPattern(editor, 20, 20);
  std::string text;
  int result = -1;
  editor.Then([&] { result = TextInputPanel(100, 100, editor.State().displayWindow, "文字列入力", text); });
  editor.Then([] { win::PostQuitMessage(3); });
  // False means that the program ended during the run; the exit code is the 3 that was posted.
  EXPECT_FALSE(editor.Run());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(editor.ExitCode(), 3);
}

}  // namespace
}  // namespace kavora::testing
