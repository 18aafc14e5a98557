// The command line: every option, the defaults, and the refusals.
#include "platform/desktop/start_options.h"

#include <gtest/gtest.h>

namespace win {
namespace {

// Argument lists, without the program's name, go through ParseStartOptions, which fills a
// StartOptions and returns true, or returns false with a reason in the error string. Options may
// carry their value as the next argument or after an equals sign, and what is not an option is
// collected as a file. The tests cover the defaults, accepted spellings, repeated options and
// refusals.
TEST(StartOptionsTest, DefaultsWithoutArguments) {
  StartOptions o;
  std::string error;
  ASSERT_TRUE(ParseStartOptions({}, o, error));
  EXPECT_EQ(o.session.screenWidth, 1024);
  EXPECT_EQ(o.session.screenHeight, 768);
  EXPECT_EQ(o.session.scale, kScaleFromDisplay);
  EXPECT_FALSE(o.session.headless);
  EXPECT_EQ(o.session.system, 95);
  EXPECT_FALSE(o.session.moveMemory);
  EXPECT_TRUE(o.session.screenshotPath.empty());
  EXPECT_TRUE(o.files.empty());
}

TEST(StartOptionsTest, VersionAndHelpAreAsked) {
  StartOptions o;
  std::string error;
  ASSERT_TRUE(ParseStartOptions({"picture.bmp", "--version"}, o, error)) << error;
  EXPECT_TRUE(o.version);
  EXPECT_FALSE(o.help);
  ASSERT_TRUE(ParseStartOptions({"--help"}, o, error)) << error;
  // The same object is parsed into twice, so this shows that a flag from the earlier parse does
  // not linger.
  EXPECT_FALSE(o.version);
  EXPECT_NE(StartOptionsUsage("kavora").find("--version"), std::string::npos);
  // A flag refuses any value, even one that seems to agree with it.
  EXPECT_FALSE(ParseStartOptions({"--version=1"}, o, error));
  EXPECT_EQ(error, "--version takes no value");
}

TEST(StartOptionsTest, EveryOptionInBothSpellings) {
  StartOptions o;
  std::string error;
  // Values come both as a separate argument and after an equals sign, and the last argument, being
  // no option, ends up in the files.
  ASSERT_TRUE(
      ParseStartOptions({"--screen", "640x480", "--scale=2", "--headless", "--system", "31", "--screenshot=shot.png",
                         "--move-memory", "--verbose", "--input", "steps.txt", "--lang", "en", "画像.bmp"},
                        o, error))
      << error;
  EXPECT_EQ(o.session.screenWidth, 640);
  EXPECT_EQ(o.session.screenHeight, 480);
  EXPECT_EQ(o.session.scale, 2);
  EXPECT_TRUE(o.session.headless);
  EXPECT_EQ(o.session.system, 31);
  EXPECT_EQ(o.session.screenshotPath, "shot.png");
  EXPECT_TRUE(o.session.moveMemory);
  EXPECT_TRUE(o.session.verbose);
  EXPECT_EQ(o.inputScript, "steps.txt");
  EXPECT_EQ(o.lang, "en");
  EXPECT_EQ(o.files, std::vector<std::string>{"画像.bmp"});
  ASSERT_TRUE(ParseStartOptions({"--lang=ja"}, o, error)) << error;
  EXPECT_EQ(o.lang, "ja");
  // As the last argument it has nothing after it to take as a value.
  EXPECT_FALSE(ParseStartOptions({"--lang"}, o, error));
  EXPECT_EQ(error, "--lang wants a value");
}

// auto, in both spellings, leaves the zoom to the display; a number forces it.
TEST(StartOptionsTest, ScaleAutoOrForced) {
  // When the option is repeated the last one wins, in both directions: 3 then auto gives auto,
  // auto then 1 gives 1.
  const struct {
    std::vector<std::string> args;
    int scale;
  } cases[] = {
      {{"--scale", "auto"}, kScaleFromDisplay},
      {{"--scale=auto"}, kScaleFromDisplay},
      {{"--scale", "3", "--scale", "auto"}, kScaleFromDisplay},
      {{"--scale", "auto", "--scale", "1"}, 1},
      {{"--scale", "8"}, 8},
  };
  for (const auto& c : cases) {
    StartOptions o;
    std::string error;
    ASSERT_TRUE(ParseStartOptions(c.args, o, error)) << error;
    EXPECT_EQ(o.session.scale, c.scale) << c.args.back();
  }
}

TEST(StartOptionsTest, BadValuesAreRefusedWithAReason) {
  // A screen needs exactly two numbers, neither too small nor too large. The scale is a whole
  // number from 1 to 8, so 0 and 9 lie just outside, and "auto" counts in lower case only. An
  // empty screenshot path is refused like a missing one.
  const std::vector<std::vector<std::string>> bad = {
      {"--screen", "1024"},      {"--screen", "100x100"}, {"--screen", "x768"}, {"--screen", "1024x768x2"},
      {"--screen", "99999x768"}, {"--scale", "0"},        {"--scale", "9"},     {"--scale", "two"},
      {"--scale", "AUTO"},       {"--scale", "-1"},       {"--system", "98"},   {"--screenshot"},
      {"--screenshot", ""},      {"--frobnicate"},        {"--headless=yes"},   {"--input"},
  };
  for (const auto& args : bad) {
    StartOptions o;
    // A fresh string for each row, so that a reason left by an earlier row cannot satisfy the
    // check below.
    std::string error;
    EXPECT_FALSE(ParseStartOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

TEST(StartOptionsTest, DoubleDashEndsTheOptions) {
  StartOptions o;
  std::string error;
  // Before the double dash "--screen" would be an option lacking its value; after it, it is a
  // plain file name, and the dash itself is not kept.
  ASSERT_TRUE(ParseStartOptions({"--headless", "--", "--screen"}, o, error));
  EXPECT_EQ(o.files, std::vector<std::string>{"--screen"});
  EXPECT_NE(StartOptionsUsage("kavora").find("--screenshot"), std::string::npos);
}

}  // namespace
}  // namespace win
