/*
 * Checks by table which names a dialog filter matches, and when a typed name counts as a pattern.
 */
#include "platform/dialogs/file_pattern.h"

#include <gtest/gtest.h>

namespace win {
namespace {

// clang-format off
TEST(FilePattern, MatchesLikeTheFileDialogFilters) {
  // "*.*" also takes README, which has no dot. "?" stands for one whole character, so "?.JPG"
  // takes 画 despite its three bytes. Alternatives are split at ";" and a blank after it is
  // skipped, while an empty pattern matches nothing.
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.BMP", "photo.bmp", true},     {"*.BMP", "PHOTO.BMP", true},     {"*.BMP", "photo.bmp.txt", false},
      {"*.BMP", "bmp", false},          {"*.bmp", "a.b.bmp", true},       {"*.*", "README", true},
      {"*.*", "x.jpg", true},           {"*", "anything", true},          {"?.JPG", "a.jpg", true},
      {"?.JPG", "ab.jpg", false},       {"?.JPG", "画.jpg", true},        {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},       {"*.BMP;*.JPG", "x.jpg", true},   {"*.BMP; *.JPG", "x.JPG", true},
      {"*.BMP;*.JPG", "x.png", false},  {"", "x", false},                 {"画像*.bmp", "画像1.BMP", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  // clang-format on
}

TEST(FilePattern, RecognisesPatternsTypedAsNames) {
  EXPECT_TRUE(IsFilePattern("*.JPG"));
  EXPECT_TRUE(IsFilePattern("a?.bmp"));
  EXPECT_FALSE(IsFilePattern("photo.bmp"));
}

}  // namespace
}  // namespace win
