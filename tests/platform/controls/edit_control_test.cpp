/*
 * Drives a single-line edit control as a user would, through typed characters, keys and the mouse,
 * and reads back its text, selection and change notices. The fixture creates the field, sets its
 * limit and gives it the focus, since the typed input goes to the focused window. The limit counts
 * units, one for a half-width character and two for a full-width one, while caret and selection
 * positions count whole characters. Steps within a test build on the text, caret and clipboard
 * that earlier steps left.
 */
#include "platform/controls/edit_control.h"

#include "platform/controls/clipboard.h"
#include "platform/user/system_text.h"
#include "tests/platform/controls/control_test_window.h"

namespace win {
namespace {

constexpr int kId = 5003;

class EditTest : public ControlTest {
 protected:
  // The limit is sent after the window exists, so `text` is already in the field by then and may
  // be longer than `limit`.
  HWND MakeEdit(std::size_t limit, DWORD style = ES_AUTOHSCROLL, const char* text = "") {
    HWND edit = Child("edit", text, WS_BORDER | WS_TABSTOP | style, 10, 10, 200, 24, kId);
    SendMessage(edit, EM_LIMITTEXT, limit, 0);
    SetFocus(edit);
    session_.PumpUntilIdle();
    return edit;
  }
  // EM_GETSEL packs the start into the low word and the end into the high word. The start is the
  // smaller one even when the caret is there: Shift+Home from 5 gives {0, 5}.
  static std::pair<int, int> Selection(HWND edit) {
    DWORD sel = static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0));
    return {LOWORD(sel), HIWORD(sel)};
  }
};

TEST_F(EditTest, LimitCountsHalfAndFullWidthCharacters) {
  struct Case {
    std::size_t limit;
    const char* typed;
    const char* kept;
  } cases[] = {
      {5, "abcdefg", "abcde"},    {5, "画像処理", "画像"},
      {5, "ab画像c", "ab画c"},     // 像 would make 6; the half-width c still fits
      {7, "ｽｹｰﾙ値:x", "ｽｹｰﾙ値:"},  // half-width katakana counts one
      {40, "実　行", "実　行"},
  };
  // A character that does not fit is dropped alone, and later ones are still tried. In the
  // katakana case four half-width units and 値 make 6, the colon makes 7, and x is refused.
  for (const Case& c : cases) {
    HWND edit = MakeEdit(c.limit);
    Type(c.typed);
    EXPECT_EQ(GetWindowText(edit), c.kept) << c.typed;
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, FortyCharacterFieldTakesFortyAndNoMore) {
  HWND edit = MakeEdit(40);
  Type("0123456789012345678901234567890123456789XYZ");
  EXPECT_EQ(GetWindowText(edit), "0123456789012345678901234567890123456789");
  // Frees one unit, leaving 39 of 40 in use.
  Key(VK_BACK);
  Type("全");  // two units do not fit in one
  EXPECT_EQ(GetWindowTextLength(edit), 39);
}

TEST_F(EditTest, CaretMovesAndShiftSelects) {
  HWND edit = MakeEdit(40);
  Type("ab画cd");  // characters 0..5
  struct Step {
    UINT key;
    bool shift;
    std::pair<int, int> selection;
  } steps[] = {
      {VK_HOME, false, {0, 0}}, {VK_RIGHT, false, {1, 1}}, {VK_RIGHT, true, {1, 2}},
      {VK_RIGHT, true, {1, 3}}, {VK_LEFT, true, {1, 2}},   {VK_END, true, {1, 5}},
      {VK_LEFT, false, {1, 1}}, {VK_END, false, {5, 5}},   {VK_HOME, true, {0, 5}},
  };
  int index = 0;
  // Each step starts from the selection the one before it left. The plain Left after {1, 5} drops
  // the selection and puts the caret at its start, 1, not one character left of the caret.
  for (const Step& step : steps) {
    if (step.shift) KeyWith(VK_SHIFT, step.key);
    else Key(step.key);
    EXPECT_EQ(Selection(edit), step.selection) << "step " << index++;
  }
  Type("X");  // replaces the whole selection
  EXPECT_EQ(GetWindowText(edit), "X");
}

TEST_F(EditTest, BackspaceDeleteAndSelectionReplacement) {
  HWND edit = MakeEdit(40);
  Type("abc画e");
  Key(VK_BACK);
  EXPECT_EQ(GetWindowText(edit), "abc画");
  // The caret now stands between c and 画, so Backspace takes c and Delete then takes 画 as a whole.
  Key(VK_LEFT);
  Key(VK_BACK);
  EXPECT_EQ(GetWindowText(edit), "ab画");
  Key(VK_DELETE);
  EXPECT_EQ(GetWindowText(edit), "ab");
  Key(VK_HOME);
  KeyWith(VK_SHIFT, VK_RIGHT);
  Key(VK_DELETE);
  EXPECT_EQ(GetWindowText(edit), "b");
  Key(VK_HOME);
  // At the start of the text there is nothing to the left, so Backspace must change nothing.
  Key(VK_BACK);
  EXPECT_EQ(GetWindowText(edit), "b");
}

TEST_F(EditTest, CopyCutAndPasteInsideTheSession) {
  HWND edit = MakeEdit(12);
  Type("画像abc");
  Key(VK_HOME);
  KeyWith(VK_SHIFT, VK_RIGHT);
  KeyWith(VK_SHIFT, VK_RIGHT);
  KeyWith(VK_CONTROL, 'C');
  EXPECT_EQ(GetClipboardText(), "画像");
  Key(VK_END);
  // 画像abc uses 4 + 3 = 7 units, and the pasted 画像 brings that to 11 of 12.
  KeyWith(VK_CONTROL, 'V');
  EXPECT_EQ(GetWindowText(edit), "画像abc画像");
  KeyWith(VK_CONTROL, 'V');  // 1 unit left of 12: not even half of 画
  EXPECT_EQ(GetWindowText(edit), "画像abc画像");
  Type("xy");
  EXPECT_EQ(GetWindowText(edit), "画像abc画像x");
  KeyWith(VK_CONTROL, 'A');
  KeyWith(VK_CONTROL, 'X');
  EXPECT_EQ(GetWindowText(edit), "");
  EXPECT_EQ(GetClipboardText(), "画像abc画像x");
  // The field holds one line, so a paste ends at the line break and "two" is not inserted.
  SetClipboardText("one\ntwo");
  KeyWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(GetWindowText(edit), "one");
}

TEST_F(EditTest, MouseClickFocusesAndDragSelects) {
  HWND edit = MakeEdit(40);
  HWND other = Child("edit", "", WS_BORDER, 10, 50, 200, 24, 5004);
  SetWindowText(edit, "abcdef");
  // Takes the focus away from the field, so that the click below has to bring it back.
  SetFocus(other);
  int charWidth = SystemTextWidth("a");
  Click(edit, 1, 12);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Selection(edit), std::make_pair(0, 0));
  // Text starts 2 pixels in: press on the boundary after "a", drag to after "d".
  Press(edit, 2 + charWidth, 12);
  MoveTo(edit, 2 + 4 * charWidth, 12);
  Release(edit, 2 + 4 * charWidth, 12);
  EXPECT_EQ(Selection(edit), std::make_pair(1, 4));
  // Replaces the selected bcd and leaves the caret after the dash, at 2.
  Type("-");
  EXPECT_EQ(GetWindowText(edit), "a-ef");
  MoveTo(edit, 2 + 6 * charWidth, 12);  // no button held: nothing changes
  EXPECT_EQ(Selection(edit), std::make_pair(2, 2));
}

TEST_F(EditTest, WindowTextAndChangeNotices) {
  HWND edit = MakeEdit(5, ES_CENTER | ES_AUTOHSCROLL, "initial");
  EXPECT_EQ(GetWindowText(edit), "initial");  // text given at creation is not cut to the limit
  // Discards the notices recorded so far, so that the check below sees those of SetWindowText
  // alone. Setting the text from the program sends no EN_CHANGE; typing does.
  Taken(WM_COMMAND);
  SetWindowText(edit, "12");
  EXPECT_EQ(GetWindowText(edit), "12");
  EXPECT_TRUE(Taken(WM_COMMAND).empty());
  Key(VK_END);
  Type("3");
  EXPECT_EQ(Taken(WM_COMMAND), (std::vector<Notification>{{WM_COMMAND, kId, MAKELPARAM(edit, EN_CHANGE)}}));
  char small[3];
  EXPECT_EQ(GetWindowText(edit, small, sizeof small), 2);
  EXPECT_STREQ(small, "12");
  SetWindowText(edit, "画像");
  // Room for 4 bytes and the terminator: 画 takes 3 bytes in UTF-8 and a second character would
  // need 6.
  char cut[5];
  EXPECT_EQ(GetWindowText(edit, cut, sizeof cut), 3);  // never half a character
  EXPECT_STREQ(cut, "画");
}

TEST_F(EditTest, LongTextScrollsWithTheCaret) {
  HWND edit = MakeEdit(200);
  std::string text(60, 'w');
  Type(text.c_str());
  // Typing left the view scrolled to the end; Home must scroll it back for the next click to land
  // on character 1.
  Key(VK_HOME);
  int charWidth = SystemTextWidth("w");
  Click(edit, 2 + charWidth, 12);  // one character in from the start: nothing scrolled
  EXPECT_EQ(Selection(edit), std::make_pair(1, 1));
  Key(VK_END);
  Click(edit, 190, 12);  // right end of the view shows the end of the text
  EXPECT_GT(Selection(edit).first, 50);
}

}  // namespace
}  // namespace win
