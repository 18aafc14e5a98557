/*
 * Checks which characters ParseSignedDecimal skips, which end the number, and how values beyond 32
 * bits wrap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ops/parse_signed_decimal.h"

namespace {

struct Case {
  const char* text;
  std::int32_t value;
};

// A minus may follow digits, so "12-3" is -123. A space between digits is skipped in "1 2" but
// ends the number in "-1 2". Values wrap modulo 2^32: 4294967297 becomes 1.
TEST(ParseSignedDecimal, ReadsTextsAsTyped) {
  // clang-format off
  const Case cases[] = {
      {"12", 12},      {" -3", -3},     {"1 2", 12},    {"12-3", -123},  {"12-", -12},
      {"- 5", 0},      {"+-5", 0},      {"5x", 5},      {"x5", 0},       {"-", 0},
      {"", 0},         {"+7", 7},       {"  42  ", 42}, {"12 -3", -123}, {"-1 2", -1},
      {"--5", 0},      {"4+2", 42},     {"0", 0},       {"007", 7},      {"101", 101},
      {"-1", -1},      {"12\t3", 12},   {"3.5", 3},     {"99999", 99999},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},
      {"4294967297", 1},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(kavora::ParseSignedDecimal(c.text), c.value) << '"' << c.text << '"';
}

// Zero is also the result for "x5", so callers cannot tell null from text without a number.
TEST(ParseSignedDecimal, NullTextIsZero) { EXPECT_EQ(kavora::ParseSignedDecimal(nullptr), 0); }

}  // namespace
