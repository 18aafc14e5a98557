#include <gtest/gtest.h>

#include "platform/controls/edit_selection.h"
#include "platform/controls/edit_text.h"
#include "platform/controls/edit_view.h"

namespace win {
namespace {

TEST(EditText, LimitCountsHalfWidthAsOneAndFullWidthAsTwo) {
  struct Case {
    const char* before;
    std::size_t limit, from, to;
    const char* insertion;
    const char* after;
  } cases[] = {
      {"", 5, 0, 0, "abcdefg", "abcde"},
      {"", 5, 0, 0, "画像処理", "画像"},  // a third would need 6 units
      {"abcd", 5, 4, 4, "画", "abcd"},    // one unit left: no half character
      {"abc", 5, 3, 3, "ｽｹｰﾙ", "abcｽｹ"},  // half-width katakana is one unit each
      {"abcde", 5, 1, 3, "画", "a画de"},  // replacing the selection frees its units
      {"abcde", 5, 0, 5, "", ""},
      {"12345678", 5, 8, 8, "9", "12345678"},  // over the limit already: kept, no growth
      {"12345678", 5, 0, 2, "x", "345678"},    // still over: the deletion only
      {"ab", 40, 1, 1, "x\ny", "axb"},         // a line break ends the insertion
      {"ab", 40, 2, 2, "\t\x01z", "abz"},      // control characters left out
  };
  for (const Case& c : cases) {
    EditText edit{c.before, c.limit};
    std::size_t inserted = ReplaceEditText(edit, c.from, c.to, c.insertion);
    EXPECT_EQ(edit.text, c.after) << c.before << " + " << c.insertion;
    EXPECT_EQ(inserted, edit.text.size() - (std::string(c.before).size() - (c.to - c.from))) << c.insertion;
  }
}

TEST(EditText, BoundariesStepWholeCharacters) {
  std::string_view text = "a画\xffｽ";  // 1 + 3 + 1 (malformed) + 3 bytes
  std::size_t forward[] = {1, 4, 5, 8, 8};
  std::size_t pos = 0;
  for (std::size_t expected : forward) EXPECT_EQ(pos = NextCharBoundary(text, pos), expected);
  std::size_t backward[] = {5, 4, 1, 0, 0};
  for (std::size_t expected : backward) EXPECT_EQ(pos = PreviousCharBoundary(text, pos), expected);
}

TEST(EditText, CodePointsEncodeAsUtf8) {
  struct Case {
    char32_t codePoint;
    const char* utf8;
  } cases[] = {
      {U'a', "a"},  {U'\u00e9', "\xc3\xa9"}, {U'画', "画"}, {U'ｱ', "ｱ"}, {U'\U0001F600', "\xf0\x9f\x98\x80"},
      {0xD800, ""}, {0x110000, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Of(c.codePoint), c.utf8) << static_cast<unsigned>(c.codePoint);
}

TEST(EditSelection, CaretMovesAndShiftSelection) {
  std::string_view text = "ab画c";  // boundaries 0 1 2 5 6
  struct Step {
    CaretMove move;
    bool shift;
    std::size_t caret, anchor;
  } steps[] = {
      {CaretMove::End, false, 6, 6}, {CaretMove::Left, false, 5, 5},  {CaretMove::Left, true, 2, 5},
      {CaretMove::Left, true, 1, 5}, {CaretMove::Right, true, 2, 5},  {CaretMove::Right, false, 5, 5},
      {CaretMove::Home, true, 0, 5}, {CaretMove::Left, false, 0, 0},  {CaretMove::Left, false, 0, 0},
      {CaretMove::End, true, 6, 0},  {CaretMove::Left, false, 0, 0},  {CaretMove::Right, false, 1, 1},
      {CaretMove::End, false, 6, 6}, {CaretMove::Right, false, 6, 6},
  };
  EditSelection selection;
  int index = 0;
  for (const Step& step : steps) {
    MoveCaret(selection, text, step.move, step.shift);
    EXPECT_EQ(selection.caret, step.caret) << "step " << index;
    EXPECT_EQ(selection.anchor, step.anchor) << "step " << index;
    ++index;
  }
}

TEST(EditSelection, NearestBoundaryToAPoint) {
  std::vector<int> edges = {0, 8, 24, 32};
  std::vector<std::size_t> boundaries = {0, 1, 4, 5};
  struct Case {
    int x;
    std::size_t offset;
  } cases[] = {{-10, 0}, {3, 0}, {4, 1}, {5, 1}, {15, 1}, {16, 4}, {30, 5}, {100, 5}};
  for (const Case& c : cases) EXPECT_EQ(OffsetNearestX(edges, boundaries, c.x), c.offset) << c.x;
}

TEST(EditView, CaretStaysInViewAndCentredTextCentresWhileItFits) {
  struct Case {
    int scroll, caretX, textWidth, visible, expected;
  } cases[] = {
      {0, 50, 80, 100, 0},      // fits: no scrolling
      {0, 100, 150, 100, 33},   // caret at the right edge: jump a third
      {0, 99, 150, 100, 0},     // last visible pixel
      {40, 30, 150, 100, 0},    // left of the view: jump back, not below 0
      {40, 139, 150, 100, 40},  // still in view
      {60, 150, 150, 100, 51},  // end of a long text: at most text + caret
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollToShowCaret(c.scroll, c.caretX, c.textWidth, c.visible), c.expected)
        << c.scroll << " " << c.caretX;
  }
  EXPECT_EQ(TextOriginX(0, 40, 100, true), 30);
  EXPECT_EQ(TextOriginX(20, 140, 100, true), -20);
  EXPECT_EQ(TextOriginX(20, 40, 100, false), -20);
}

}  // namespace
}  // namespace win
