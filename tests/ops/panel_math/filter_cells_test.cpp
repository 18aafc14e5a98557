/*
 * Checks the conversion between a filter record and its 27 text cells, where cells 0 to 24 hold
 * the coefficients, 25 the divisor and 26 the offset. Reading parses the texts, sums the
 * coefficients and reports whether the filter is usable; showing goes the other way, with zero as
 * an empty text. Clearing the record and moving the focus between cells are tested separately.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ops/panel_math/filter_cells.h"

namespace {

using namespace kavora;

// Cells not listed stay empty, so a case names only the texts that matter to it.
FilterCellTexts Texts(std::initializer_list<std::pair<int, const char*>> cells) {
  FilterCellTexts texts;
  for (const auto& [k, text] : cells) texts[static_cast<std::size_t>(k)] = text;
  return texts;
}

struct ReadCase {
  const char* name;
  FilterCellTexts texts;
  int result;
  int centre;
  int divisor;
  int offset;
  int sum;
};

TEST(FilterCells, ReadParsesEachFieldAndReportsWhatIsMissing) {
  // A missing divisor is reported ahead of missing data, as the all-empty case shows, and the
  // fields are filled even when the result is not ready. 99999 wraps to 99999 - 131072 = -31073.
  // The divisor 12345678 loses its eighth character and so equals the centre 1234567 before both
  // wrap.
  const ReadCase cases[] = {
      {"all empty", Texts({}), kFilterCellsNoDivisor, 0, 0, 0, 0},
      {"only the divisor", Texts({{25, "1"}}), kFilterCellsNoData, 0, 1, 0, 0},
      {"centre 2", Texts({{12, "2"}, {25, "1"}, {26, "0"}}), kFilterCellsReady, 2, 1, 0, 2},
      {"trailing sign", Texts({{12, "12-"}, {25, "1"}}), kFilterCellsReady, -12, 1, 0, -12},
      {"leading sign", Texts({{12, "-12"}, {25, "3"}, {26, " 7"}}), kFilterCellsReady, -12, 3, 7, -12},
      {"wraps to 16 bits", Texts({{12, "99999"}, {25, "1"}}), kFilterCellsReady, -31073, 1, 0, -31073},
      {"cut to 7 characters", Texts({{12, "1234567"}, {25, "12345678"}}), kFilterCellsReady,
       static_cast<std::int16_t>(1234567), static_cast<std::int16_t>(1234567), 0, static_cast<std::int16_t>(1234567)},
      {"not a number", Texts({{12, "x5"}, {25, "2"}}), kFilterCellsNoData, 0, 2, 0, 0},
      {"divisor zero with data", Texts({{0, "3"}, {25, "0"}}), kFilterCellsNoDivisor, 0, 0, 0, 3},
  };
  for (const ReadCase& c : cases) {
    FilterMatrix record;
    record.reserved = 5;
    EXPECT_EQ(ReadFilterCells(record, c.texts), c.result) << c.name;
    EXPECT_EQ(record.coefficients[12], c.centre) << c.name;
    EXPECT_EQ(record.divisor, c.divisor) << c.name;
    EXPECT_EQ(record.offset, c.offset) << c.name;
    EXPECT_EQ(record.sum, c.sum) << c.name;
    EXPECT_EQ(record.reserved, 5) << c.name;
  }
}

TEST(FilterCells, TheSumWrapsTo16Bits) {
  FilterCellTexts texts;
  // Each 30000 fits 16 bits, so only the total wraps: 750000 - 11 * 65536 = 29104.
  for (int k = 0; k < 25; ++k) texts[static_cast<std::size_t>(k)] = "30000";
  texts[kDivisorCell] = "1";
  FilterMatrix record;
  ASSERT_EQ(ReadFilterCells(record, texts), kFilterCellsReady);
  EXPECT_EQ(record.sum, static_cast<std::int16_t>(25 * 30000));
}

TEST(FilterCells, ShowGivesEmptyTextsForZeroAndRoundTrips) {
  // Includes the lowest 16-bit value, whose six characters survive the cut to seven when the texts
  // are read back.
  FilterMatrix record =
      MakeFilter5({1, 0, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -32768}, 7, 0);
  const FilterCellTexts texts = ShowFilterCells(record);
  EXPECT_EQ(texts[0], "1");
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(texts[2], "-3");
  EXPECT_EQ(texts[12], "12");
  EXPECT_EQ(texts[24], "-32768");
  EXPECT_EQ(texts[kDivisorCell], "7");
  EXPECT_EQ(texts[kOffsetCell], "");
  EXPECT_EQ(record.sum, static_cast<std::int16_t>(1 - 3 + 12 - 32768));
  FilterMatrix read;
  ASSERT_EQ(ReadFilterCells(read, texts), kFilterCellsReady);
  EXPECT_EQ(read.coefficients, record.coefficients);
  EXPECT_EQ(read.divisor, 7);
}

TEST(FilterCells, ClearLeavesOnlyTheReservedWord) {
  FilterMatrix record = MakeFilter3({1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 4);
  record.size = 3;
  record.sum = 45;
  record.reserved = 2;
  ClearFilterMatrix(record);
  FilterMatrix cleared;
  cleared.reserved = 2;
  // Comparing raw bytes covers every field at once, including size and sum, which were set by hand
  // above.
  EXPECT_EQ(std::memcmp(&record, &cleared, sizeof record), 0);
  for (const std::string& text : ShowFilterCells(record)) EXPECT_EQ(text, "");
}

struct MoveCase {
  int command;
  int from;
  int to;
};

TEST(FilterCells, FocusMoves) {
  // The 25 coefficients form rows of five, so 903 and 905 step by 5 within them. Commands 901 and
  // 902 wrap between 26 and 0, while 907 stays at 0 and 908 at 26. From the bottom row, 23 leads
  // to 26 and 21 to 25, but 20, 22 and 24 stay put under 903. A start outside 0 to 26, or command
  // 900 or 910, gives -1.
  const MoveCase cases[] = {
      {901, 0, 1},   {901, 26, 0},  {909, 26, 0},  {909, 12, 13}, {902, 0, 26},  {902, 5, 4},   {903, 0, 5},
      {903, 19, 24}, {904, 21, 25}, {903, 23, 26}, {903, 20, 20}, {903, 22, 22}, {903, 24, 24}, {903, 25, 25},
      {903, 26, 26}, {905, 4, 4},   {905, 25, 21}, {906, 26, 23}, {905, 24, 19}, {905, 5, 0},   {907, 0, 0},
      {907, 13, 12}, {908, 26, 26}, {908, 25, 26}, {901, -1, -1}, {901, 27, -1}, {900, 3, -1},  {910, 3, -1},
  };
  for (const MoveCase& c : cases)
    EXPECT_EQ(NextFilterCell(c.command, c.from), c.to) << c.command << " from " << c.from;
}

}  // namespace
