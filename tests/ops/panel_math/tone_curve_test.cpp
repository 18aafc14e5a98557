/*
 * Checks the three tone curves: straight, square root, and the square root turned by 180 degrees.
 * BuildToneCurve fills the record's tables for a kind and resets black, white and strength to 0,
 * 255 and 100; RecomputeToneCurve derives the tables again from the parameters as they stand, so
 * tests set them after the build. EditToneCurve takes a click relative to the graph origin in the
 * state, steps the parameter of the zone hit and refreshes the tables, or returns 0 and leaves the
 * record as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ops/panel_math/tone_curve.h"

namespace {

using kavora::BuildToneCurve;
using kavora::EditToneCurve;
using kavora::GammaTableRecord;
using kavora::ToneCurveState;

// Counts up in whole numbers, so the expected values owe nothing to floating-point rounding. The
// largest argument here is 255 * 255, which gives 255.
int IntegerSqrt(int n) {
  int r = 0;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// The curve applies to all three channels alike, which is why the other tests look at red only. A
// failed ASSERT leaves just this helper; the calling test goes on.
void ExpectSameTables(const GammaTableRecord& record) {
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(record.green[i], record.red[i]) << i;
    ASSERT_EQ(record.blue[i], record.red[i]) << i;
  }
}

TEST(SqrtCurve, IsTheFloorOfTheRootOf255i) {
  ToneCurveState state;
  GammaTableRecord record{};
  ASSERT_EQ(BuildToneCurve(state, kavora::kCurveSquareRoot, record), 1);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(state.sqrtCurve[i], IntegerSqrt(255 * i)) << i;
  // Fixed values that guard against an error shared with IntegerSqrt: for input 64, 255 * 64 =
  // 16320 has the root 127.7, stored as 127.
  const std::vector<std::pair<int, int>> checkRows = {{1, 15},    {2, 22},    {16, 63},  {64, 127},
                                                      {128, 180}, {192, 221}, {254, 254}};
  for (const auto& [i, value] : checkRows) EXPECT_EQ(state.sqrtCurve[i], value) << i;
}

struct CurveCase {
  std::int16_t kind;
  std::int16_t strength;
  std::int16_t black;
  std::int16_t white;
  std::vector<std::pair<int, int>> entries;  // input, output
};

TEST(ToneCurve, RecomputedCurvesMatchTheWorkedExamples) {
  // Strength scales the distance from the straight line in percent: kind 2 at input 64 has 127, so
  // strength 50 gives 64 + 63 * 50 / 100 = 95 and strength 400 gives 316, clamped to 255. Black
  // and white then shift the value in two separately truncated steps: with 10 and 245, input 64
  // becomes 64 + 191 * 10 / 255 - 64 * 10 / 255 = 64 + 7 - 2 = 69.
  const CurveCase cases[] = {
      {2, 50, 0, 255, {{0, 0}, {1, 8}, {64, 95}, {128, 154}, {192, 206}, {255, 255}}},
      {1, 100, 10, 245, {{0, 10}, {1, 10}, {64, 69}, {128, 127}, {192, 187}, {255, 245}}},
      {2, 200, 0, 255, {{0, 0}, {1, 29}, {64, 190}, {128, 232}, {192, 250}, {255, 255}}},
      {3, 100, 0, 255, {{0, 0}, {1, 1}, {16, 9}, {64, 35}, {128, 76}, {192, 129}, {254, 240}, {255, 255}}},
      {1, 0, 0, 255, {{0, 0}, {100, 100}, {255, 255}}},  // strength has no effect on kind 1
      {3, 0, 0, 255, {{0, 0}, {64, 64}, {200, 200}}},    // strength 0 flattens
      {2, 100, 255, 0, {{0, 255}, {255, 0}, {128, 180 + 127 - 128}}},
      {2, 300, 0, 255, {{16, 157}, {64, 253}}},
      {2, 400, 0, 255, {{64, 255}, {255, 255}}},  // clamped at 255
      {3, 400, 0, 255, {{192, 0}, {0, 0}}},       // clamped at 0
  };
  for (const CurveCase& c : cases) {
    ToneCurveState state;
    GammaTableRecord record{};
    ASSERT_EQ(BuildToneCurve(state, c.kind, record), 1);
    // These must follow BuildToneCurve, which would reset them to 0, 255 and 100.
    state.curveStrength = c.strength;
    state.blackLevel = c.black;
    state.whiteLevel = c.white;
    kavora::RecomputeToneCurve(state, c.kind, record);
    ExpectSameTables(record);
    for (const auto& [input, output] : c.entries) {
      EXPECT_EQ(record.red[input], output) << "kind " << c.kind << " strength " << c.strength << " input " << input;
    }
  }
}

TEST(ToneCurve, BuildWritesTheKindAndResetsTheParameters) {
  for (std::int16_t kind = 1; kind <= 3; ++kind) {
    ToneCurveState state;
    // Values that differ from the defaults, so the checks below fail if the build leaves one of
    // them alone.
    state.blackLevel = 7;
    state.whiteLevel = 9;
    state.curveStrength = 3;
    GammaTableRecord record{};
    ASSERT_EQ(BuildToneCurve(state, kind, record), 1);
    EXPECT_EQ(record.type, kind);
    EXPECT_EQ(state.blackLevel, 0);
    EXPECT_EQ(state.whiteLevel, 255);
    EXPECT_EQ(state.curveStrength, 100);
    ExpectSameTables(record);
    for (int i = 0; i < 256; ++i) {
      // Kind 3 is kind 2 with input and output both counted from 255, so it still runs from 0 to
      // 255 but sags below the straight line where kind 2 rises above it.
      const int expected = kind == 1 ? i : kind == 2 ? IntegerSqrt(255 * i) : 255 - IntegerSqrt(255 * (255 - i));
      ASSERT_EQ(record.red[i], expected) << "kind " << kind << " at " << i;
    }
  }
}

TEST(ToneCurve, BuildRefusesUnknownKinds) {
  for (const std::int16_t kind : std::initializer_list<std::int16_t>{0, 4, -1}) {
    ToneCurveState state;
    state.blackLevel = 7;
    GammaTableRecord record{};
    record.type = 9;
    EXPECT_EQ(BuildToneCurve(state, kind, record), 0);
    // The marker values survive, so an unknown kind has to be turned down before the record or the
    // state is written.
    EXPECT_EQ(record.type, 9);
    EXPECT_EQ(state.blackLevel, 7);
  }
}

// Graph origin of the panel in these tests.
constexpr int kGx = 48;
constexpr int kGy = 24;

struct ClickCase {
  const char* name;
  std::int16_t kind;
  int x;
  int y;
  int result;
  std::int16_t black;
  std::int16_t white;
  std::int16_t strength;
};

TEST(EditToneCurve, ZonesStepTheirParameter) {
  // Zone edges count from the origin: offset 0 is the frame and misses, 1 to 41 is the left or top
  // zone, 109 to 149 the middle column, and 257 the last offset of the right or bottom one. Top
  // clicks raise black on the left, bottom clicks lower white on the right. The middle zones step
  // strength up at the top for kind 2 but down for kind 3, so a top click lifts the curve in both.
  const ClickCase cases[] = {
      {"left top", 1, kGx + 1, kGy + 1, 1, 1, 255, 100},
      {"left top far corner", 1, kGx + 41, kGy + 41, 1, 1, 255, 100},
      {"left top past the zone", 1, kGx + 42, kGy + 1, 0, 0, 255, 100},
      {"on the frame x", 1, kGx, kGy + 10, 0, 0, 255, 100},
      {"on the frame y", 1, kGx + 10, kGy, 0, 0, 255, 100},
      {"left bottom at black 0", 1, kGx + 10, kGy + 217, 0, 0, 255, 100},
      {"left bottom lowest", 1, kGx + 10, kGy + 257, 0, 0, 255, 100},
      {"right top at white 255", 1, kGx + 217, kGy + 1, 0, 0, 255, 100},
      {"right bottom", 1, kGx + 257, kGy + 257, 1, 0, 254, 100},
      {"right bottom past the box", 1, kGx + 258, kGy + 230, 0, 0, 255, 100},
      {"middle top kind 1", 1, kGx + 109, kGy + 1, 1, 0, 255, 100},
      {"middle top kind 2", 2, kGx + 149, kGy + 41, 1, 0, 255, 101},
      {"middle top kind 3", 3, kGx + 120, kGy + 20, 1, 0, 255, 99},
      {"middle bottom kind 2", 2, kGx + 120, kGy + 230, 1, 0, 255, 99},
      {"middle bottom kind 3", 3, kGx + 120, kGy + 230, 1, 0, 255, 101},
      {"middle column centre row", 2, kGx + 120, kGy + 128, 0, 0, 255, 100},
      {"between columns", 2, kGx + 80, kGy + 20, 0, 0, 255, 100},
      {"middle edge excluded", 2, kGx + 108, kGy + 20, 0, 0, 255, 100},
      {"centre of the graph", 1, kGx + 128, kGy + 128, 0, 0, 255, 100},
  };
  for (const ClickCase& c : cases) {
    ToneCurveState state;
    state.gx = kGx;
    state.gy = kGy;
    GammaTableRecord record{};
    ASSERT_EQ(BuildToneCurve(state, c.kind, record), 1);
    // Taken after the build, so a refused click is compared with the finished tables over the
    // whole record.
    GammaTableRecord before = record;
    EXPECT_EQ(EditToneCurve(state, c.kind, record, c.x, c.y), c.result) << c.name;
    EXPECT_EQ(state.blackLevel, c.black) << c.name;
    EXPECT_EQ(state.whiteLevel, c.white) << c.name;
    EXPECT_EQ(state.curveStrength, c.strength) << c.name;
    if (c.result == 0) {
      EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0) << c.name;
    }
  }
}

// A panel just opened: straight curve, graph at (kGx, kGy).
void StartStraightCurve(ToneCurveState& state, GammaTableRecord& record) {
  state.gx = kGx;
  state.gy = kGy;
  ASSERT_EQ(BuildToneCurve(state, 1, record), 1);
}

TEST(EditToneCurve, TenLeftTopClicksLiftTheStartToTen) {
  ToneCurveState state;
  GammaTableRecord record{};
  StartStraightCurve(state, record);
  // Each click raises black by 1. White stays 255, so the end point holds while input 128 gains
  // 127 * 10 / 255 = 4 and reaches 132.
  for (int n = 0; n < 10; ++n) ASSERT_EQ(EditToneCurve(state, 1, record, kGx + 20, kGy + 20), 1);
  EXPECT_EQ(record.red[0], 10);
  EXPECT_EQ(record.red[255], 255);
  EXPECT_EQ(record.red[128], 128 + (127 * 10) / 255);
}

TEST(EditToneCurve, WhiteLevelStopsAtZero) {
  ToneCurveState state;
  GammaTableRecord record{};
  StartStraightCurve(state, record);
  // White goes from 255 down to 0 in exactly 255 accepted clicks; the next one has no step left
  // and returns 0.
  for (int n = 0; n < 255; ++n) ASSERT_EQ(EditToneCurve(state, 1, record, kGx + 230, kGy + 230), 1) << n;
  EXPECT_EQ(state.whiteLevel, 0);
  EXPECT_EQ(record.red[255], 0);
  EXPECT_EQ(record.red[0], 0);
  EXPECT_EQ(EditToneCurve(state, 1, record, kGx + 230, kGy + 230), 0);
  EXPECT_EQ(state.whiteLevel, 0);
}

TEST(EditToneCurve, MiddleClickOnAStraightCurveChangesNoEntry) {
  ToneCurveState state;
  GammaTableRecord record{};
  StartStraightCurve(state, record);
  const GammaTableRecord before = record;
  // The click counts as handled and returns 1, yet strength scales a distance from the straight
  // line that is zero everywhere on kind 1.
  EXPECT_EQ(EditToneCurve(state, 1, record, kGx + 120, kGy + 240), 1);
  EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

}  // namespace
