/*
 * Checks SplitCommandLine and QuoteArgument against each other: the first cuts a line into words
 * without giving shell characters a meaning, the second writes an argument so that the first reads
 * it back unchanged.
 */
#include "platform/process/command_line.h"

#include <gtest/gtest.h>

namespace win {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, SplitsOnBlanksAndGroupsQuotedWords) {
  struct Case {
    const char* line;
    Words words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"JPG2BMP.BAT a.jpg b.bmp", {"JPG2BMP.BAT", "a.jpg", "b.bmp"}},
      {"  prog \t  x  ", {"prog", "x"}},
      {"prog \"my file; rm -rf x.jpg\" out", {"prog", "my file; rm -rf x.jpg", "out"}},
      {"prog \"\" z", {"prog", "", "z"}},
      {"prog a\"b c\"d", {"prog", "ab cd"}},
      {"prog $(id) `id` a|b a>b", {"prog", "$(id)", "`id`", "a|b", "a>b"}},
      {R"(prog C:\PIC\A.JPG)", {"prog", R"(C:\PIC\A.JPG)"}},
      {R"(prog a\"b)", {"prog", "a\"b"}},
      {R"(prog "a\\" b)", {"prog", R"(a\)", "b"}},
      {"prog \"unterminated word", {"prog", "unterminated word"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST(CommandLine, QuotedArgumentsReadBackUnchanged) {
  // clang-format off
  const char* arguments[] = {
      "plain", "", "with space", "semi;colon and space", "quote\"inside", R"(trailing\)",
      R"(back\\slashes\ "mixed\")", "tab\there", "画像 ファイル.bmp", R"(\\server\share\)",
  };
  // clang-format on
  for (const char* argument : arguments) {
    // The argument stands twice so that a quote left open or closed too early in the first copy
    // would also spoil the second.
    std::string line = "prog " + QuoteArgument(argument) + " " + QuoteArgument(argument);
    EXPECT_EQ(SplitCommandLine(line), (Words{"prog", argument, argument})) << line;
  }
}

TEST(CommandLine, PlainWordsAreNotQuoted) {
  EXPECT_EQ(QuoteArgument("/tmp/x.bmp"), "/tmp/x.bmp");
  EXPECT_EQ(QuoteArgument("a b"), "\"a b\"");
}

}  // namespace
}  // namespace win
