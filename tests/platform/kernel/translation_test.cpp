// The interface's language: Japanese gives every text back as it is (the
// very pointer, so that the screens stay as they were), English reads the
// build's catalog, and going back to Japanese needs no restart.
#include "platform/kernel/translation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace win {
namespace {

constexpr const char* kMenuText = "画像読込(BMP)";

TEST(Translation, JapaneseGivesTheTextItselfWhateverTheLocaleSays) {
  setenv("LANGUAGE", "en", 1);
  ASSERT_TRUE(ChooseLanguage("ja", "test"));
  EXPECT_EQ(Tr(kMenuText), kMenuText);
  EXPECT_EQ(CurrentLanguage(), "ja");
  unsetenv("LANGUAGE");
}

TEST(Translation, EnglishReadsTheCatalogAndJapaneseComesBack) {
  ASSERT_TRUE(ChooseLanguage("en", "test")) << CatalogFolder();
  EXPECT_STREQ(Tr(kMenuText), "Open image (BMP)");
  EXPECT_STREQ(Tr("a text no catalog has"), "a text no catalog has");
  EXPECT_EQ(Tr(""), std::string());
  EXPECT_EQ(CurrentLanguage(), "en");
  ASSERT_TRUE(ChooseLanguage("ja", "test"));
  EXPECT_EQ(Tr(kMenuText), kMenuText);
}

TEST(Translation, TheEnvironmentChoosesWhenNoOptionDoes) {
  setenv("KAVORA_LANG", "en", 1);
  EXPECT_TRUE(ChooseLanguage("", "test"));
  EXPECT_STREQ(Tr(kMenuText), "Open image (BMP)");
  EXPECT_TRUE(ChooseLanguage("ja", "test"));
  EXPECT_EQ(Tr(kMenuText), kMenuText);
  unsetenv("KAVORA_LANG");
}

TEST(Translation, AnUnknownLanguageIsSaidAndJapaneseUsed) {
  for (const char* lang : {"xx", "../en", "en/LC_MESSAGES", "EN "}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ChooseLanguage(lang, "test")) << lang;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("test: no interface in language '", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_EQ(Tr(kMenuText), kMenuText) << lang;
  }
}

}  // namespace
}  // namespace win
