/*
 * Compares the gamma tables that D_GETGAMMATB fills in with a second implementation and with fixed
 * numbers. The reference evaluates a power curve at multiples of ten and interpolates between two
 * of them in integers, and the tests run it over the whole accepted range. Refused values must
 * leave the caller's record untouched, which a recognisable fill makes visible. Further tests
 * check the shape of the curves, so that an error shared by library and reference can still show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "huetab/gamma_table_record.h"
#include "huetab/huetab.h"

namespace {

using kavora::GammaTableRecord;

// The curve formula evaluated directly, as an independent reference.
int ReferenceCurveEntry(int key, int i) {
  if (key == 100) return i;
  // Adding 0.5 before the floor rounds to nearest. For key 300 and i = 1 the power gives about
  // 40.2, so the entry is 40.
  return static_cast<int>(std::floor(255.0 * std::pow(i / 255.0, 100.0 / key) + 0.5));
}

// The interpolation of the library written out plainly.
int ReferenceTableEntry(int gamma100, int i) {
  // For 105 the neighbours are keys 100 and 110 and the fraction is 5. At i = 4 they give 4 and 6,
  // so the result is 4 + (2 * 5) / 10 = 5.
  const int lower = (gamma100 / 10) * 10;
  const int fraction = gamma100 % 10;
  const int a = ReferenceCurveEntry(lower, i);
  // Returning here also keeps 300 from asking for a curve at key 310, beyond the range.
  if (fraction == 0) return a;
  const int b = ReferenceCurveEntry(lower + 10, i);
  return a + ((b - a) * fraction) / 10;
}

// Fills the record as one run of 16-bit words: the type, then three tables of 256, which makes 1 +
// 3 * 256 = 769.
GammaTableRecord Filled(std::uint16_t value) {
  GammaTableRecord record;
  std::uint16_t* words = &record.type;
  for (int w = 0; w < 769; ++w) words[w] = value;
  return record;
}

TEST(GammaTable, RefusesValuesOutsideTheRangeAndLeavesTheRecord) {
  // 100 lies inside the range of 10 to 300 but is refused as well; 9 and 301 are the nearest
  // values outside it.
  for (const int gamma100 : {100, 9, 301, 0, -1, -100, -32768, 32767, 1000}) {
    GammaTableRecord record = Filled(0xBEEF);
    const GammaTableRecord before = record;
    EXPECT_EQ(D_GETGAMMATB(static_cast<std::int16_t>(gamma100), &record), 0) << gamma100;
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << gamma100;
  }
}

TEST(GammaTable, EveryAcceptedValueMatchesTheInterpolatedFormula) {
  for (int gamma100 = 10; gamma100 <= 300; ++gamma100) {
    if (gamma100 == 100) continue;
    GammaTableRecord record = Filled(0xBEEF);
    ASSERT_EQ(D_GETGAMMATB(static_cast<std::int16_t>(gamma100), &record), 1) << gamma100;
    EXPECT_EQ(record.type, gamma100 > 100 ? 2 : 3) << gamma100;
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(record.red[i], ReferenceTableEntry(gamma100, i)) << gamma100 << " at " << i;
      ASSERT_EQ(record.green[i], record.red[i]) << gamma100 << " at " << i;
      ASSERT_EQ(record.blue[i], record.red[i]) << gamma100 << " at " << i;
    }
    // The ends are fixed points of the curve, since 0 and 1 raised to a positive power stay 0 and
    // 1.
    EXPECT_EQ(record.red[0], 0) << gamma100;
    EXPECT_EQ(record.red[255], 255) << gamma100;
  }
}

TEST(GammaTable, CurvesBrightenAboveOneDarkenBelowAndGrowWithTheKey) {
  GammaTableRecord previous;
  ASSERT_EQ(D_GETGAMMATB(10, &previous), 1);
  for (int gamma100 = 11; gamma100 <= 300; ++gamma100) {
    if (gamma100 == 100) continue;
    GammaTableRecord record;
    ASSERT_EQ(D_GETGAMMATB(static_cast<std::int16_t>(gamma100), &record), 1);
    for (int i = 0; i < 256; ++i) {
      const bool brightens = gamma100 > 100;
      EXPECT_TRUE(brightens ? record.red[i] >= i : record.red[i] <= i) << gamma100 << " at " << i;
      // Compares with the last accepted value, so 101 is measured against 99 because 100 is
      // skipped.
      EXPECT_GE(record.red[i], previous.red[i]) << gamma100 << " at " << i;
      EXPECT_TRUE(i == 0 || record.red[i] >= record.red[i - 1]) << gamma100 << " at " << i;
    }
    previous = record;
  }
}

struct CheckRow {
  int gamma100;
  int index;
  int value;
};

// Literal values that do not depend on the reference functions. The row {299, 1, 39} pins the
// truncation: the neighbours are 38 and 40, and 38 + (2 * 9) / 10 adds 1, where rounding would add
// 2.
TEST(GammaTable, CheckRows) {
  const std::vector<CheckRow> rows = {
      {300, 0, 0},    {300, 1, 40},    {300, 2, 51},   {300, 3, 58},    {300, 4, 64},    {300, 5, 69},
      {300, 6, 73},   {300, 7, 77},    {300, 64, 161}, {300, 128, 203}, {300, 192, 232}, {10, 136, 0},
      {10, 137, 1},   {10, 192, 15},   {10, 250, 209}, {10, 254, 245},  {105, 0, 0},     {105, 1, 1},
      {105, 2, 2},    {105, 3, 3},     {105, 4, 5},    {105, 5, 6},     {105, 6, 7},     {105, 7, 8},
      {105, 64, 68},  {105, 128, 132}, {95, 128, 123}, {155, 1, 7},     {155, 2, 11},    {155, 3, 14},
      {155, 4, 17},   {155, 5, 20},    {155, 6, 22},   {155, 7, 25},    {155, 128, 163}, {299, 1, 39},
      {299, 64, 160},
  };
  for (const CheckRow& row : rows) {
    GammaTableRecord record;
    ASSERT_EQ(D_GETGAMMATB(static_cast<std::int16_t>(row.gamma100), &record), 1);
    EXPECT_EQ(record.red[row.index], row.value) << row.gamma100 << " at " << row.index;
  }
}

// At key 10 the exponent is 10. Entry 136 comes to about 0.47 and rounds to 0, while 137 comes to
// about 0.51 and is the first to reach 1.
TEST(GammaTable, KeyTenIsZeroUpTo136) {
  GammaTableRecord record;
  ASSERT_EQ(D_GETGAMMATB(10, &record), 1);
  EXPECT_EQ(record.type, 3);
  for (int i = 0; i <= 136; ++i) EXPECT_EQ(record.red[i], 0) << i;
}

TEST(LibraryEntry, WepReturnsOne) {
  EXPECT_EQ(WEP(0), 1);
  EXPECT_EQ(WEP(-1), 1);
}

}  // namespace
