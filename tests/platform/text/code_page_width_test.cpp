/*
 * Checks the width of UTF-8 text counted in code page units, and cutting text to a given width.
 */
#include "platform/text/code_page_width.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(CodePageWidth, CountsHalfWidthAsOneAndFullWidthAsTwo) {
  struct Case {
    const char* text;
    std::size_t units;
  } cases[] = {
      {"", 0}, {"abc", 3}, {"画像", 4}, {"ｽｹｰﾙ値:", 7}, {"実　行", 6}, {"a画b", 4}, {"\xff", 1}, {"\xe7\x94", 2},
  };
  // Half-width kana count one each: "ｽｹｰﾙ値:" is 4 + 2 + 1 = 7. Bytes that form no character count
  // one each.
  for (const Case& c : cases) EXPECT_EQ(CodePageLength(c.text), c.units) << c.text;
}

TEST(CodePageWidth, PrefixNeverSplitsACharacter) {
  EXPECT_EQ(CodePagePrefix("画像処理", 5), "画像");
  EXPECT_EQ(CodePagePrefix("画像処理", 6), "画像処");
  EXPECT_EQ(CodePagePrefix("ab画", 3), "ab");
  EXPECT_EQ(CodePagePrefix("abc", 10), "abc");
}

}  // namespace
}  // namespace win
