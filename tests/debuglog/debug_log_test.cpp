/*
 * Checks the lines and return values of the debug log writers by installing a sink that collects
 * each line in the fixture's vector, and then by logging with no sink at all.
 */
#include "debuglog/debug_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavora {
namespace {

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDebugLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  // The sink captures this, so it has to go before the fixture is destroyed.
  void TearDown() override { SetDebugLogSink({}); }
  std::vector<std::string> lines;
};

TEST_F(DebugLogTest, FormatsLabelAndValueInBrackets) {
  EXPECT_EQ(LogText("Debug Window Open ", "Start", 5), 1);
  EXPECT_EQ(LogHex("GmemGet Handle", 0x2AE), 1);
  EXPECT_EQ(LogDecimal("Global Mem Free", -512), 1);
  EXPECT_EQ(LogText(nullptr, "abc", 0), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"Debug Window Open [Start]", "GmemGet Handle[2ae]",
                                             "Global Mem Free[-512]", "[abc]"}));
}

TEST_F(DebugLogTest, TextIsCutToSixtyFourUnits) {
  LogText("T", std::string(100, 'x'), 0);
  EXPECT_EQ(lines.at(0), "T[" + std::string(64, 'x') + "]");
  // A count of 3 keeps three characters, whereas the 0 above leaves only the limit of 64.
  LogText("T", "abcdef", 3);
  EXPECT_EQ(lines.at(1), "T[abc]");
}

TEST_F(DebugLogTest, EmptyTextWritesNothing) {
  EXPECT_EQ(LogText("T", "", 0), 0);
  EXPECT_TRUE(lines.empty());
}

TEST(DebugLogWithoutWindow, WritesNothing) {
  SetDebugLogSink({});
  EXPECT_EQ(LogHex("GmemGet Handle", 1), 0);
  EXPECT_EQ(LogDecimal("x", 1), 0);
  EXPECT_EQ(LogText("x", "y", 0), 0);
}

}  // namespace
}  // namespace kavora
