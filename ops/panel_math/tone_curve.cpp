/*
 * Builds a 256-entry tone curve and lets clicks on a graph bend it. BuildToneCurve has to come
 * first for a bent kind, since it fills the square root table that the later steps read.
 * EditToneCurve turns a click into one parameter step and, if one was taken, has
 * RecomputeToneCurve derive the curve afresh from the plain one, so rounding does not build up
 * over clicks.
 */
#include "ops/panel_math/tone_curve.h"

#include <algorithm>
#include <cmath>

namespace kavora {
namespace {

constexpr double kOneOver255 = 0.00392156862745098;

// Hot zones: 41 x 41 squares inside the graph box, bounds exclusive.
constexpr int kZoneNear = 0;  // left column / top row start
constexpr int kZoneMiddle = 108;
constexpr int kZoneFar = 216;  // right column / bottom row start
constexpr int kZoneSpan = 42;

// With both bounds exclusive, start 108 accepts offsets 109 to 149 from the origin.
bool InZone(int value, int origin, int start) { return origin + start < value && value < origin + start + kZoneSpan; }

void FillSqrtCurve(ToneCurveState& state) {
  for (int i = 0; i < 256; ++i) {
    const double value = 255.0 * std::sqrt(i * kOneOver255);
    state.sqrtCurve[i] = static_cast<std::int16_t>(std::clamp(static_cast<int>(value), 0, 255));
  }
  // The ends are set outright, so a product rounded to just below 255 cannot truncate to 254.
  state.sqrtCurve[0] = 0;
  state.sqrtCurve[255] = 255;
}

int PlainEntry(const ToneCurveState& state, std::int16_t kind, int i) {
  if (kind == kCurveSquareRoot) return state.sqrtCurve[i];
  // For i = 191 this is 255 - sqrtCurve[64] = 255 - 127 = 128.
  if (kind == kCurveMirroredSquareRoot) return 255 - state.sqrtCurve[255 - i];
  return i;
}

bool IsBentKind(std::int16_t kind) { return kind == kCurveSquareRoot || kind == kCurveMirroredSquareRoot; }

// Steps a level by delta when it stays within 0..255.
int StepLevel(std::int16_t& level, int delta) {
  const int next = level + delta;
  if (next < 0 || next > 255) return 0;
  level = static_cast<std::int16_t>(next);
  return 1;
}

// The middle zones bend kind 2 up at the top, kind 3 up at the bottom.
void StepStrength(ToneCurveState& state, std::int16_t kind, bool top) {
  int delta = 0;
  if (kind == kCurveSquareRoot) delta = top ? 1 : -1;
  if (kind == kCurveMirroredSquareRoot) delta = top ? -1 : 1;
  state.curveStrength = static_cast<std::int16_t>(state.curveStrength + delta);
}

// 1 when a parameter step was taken for the point, else 0.
int StepForPoint(ToneCurveState& state, std::int16_t kind, int x, int y) {
  const bool top = InZone(y, state.gy, kZoneNear);
  const bool bottom = InZone(y, state.gy, kZoneFar);
  if (!top && !bottom) return 0;
  if (InZone(x, state.gx, kZoneNear)) return StepLevel(state.blackLevel, top ? 1 : -1);
  if (InZone(x, state.gx, kZoneFar)) return StepLevel(state.whiteLevel, top ? 1 : -1);
  if (InZone(x, state.gx, kZoneMiddle)) {
    // Kind 1 gets a delta of 0 here but still counts as stepped, so its curve is recomputed.
    StepStrength(state, kind, top);
    return 1;
  }
  return 0;
}

}  // namespace

int BuildToneCurve(ToneCurveState& state, std::int16_t kind, GammaTableRecord& record) {
  if (kind < kCurveStraight || kind > kCurveMirroredSquareRoot) return 0;
  if (IsBentKind(kind)) FillSqrtCurve(state);
  record.type = static_cast<std::uint16_t>(kind);
  state.blackLevel = 0;
  state.whiteLevel = 255;
  state.curveStrength = 100;
  for (int i = 0; i < 256; ++i) {
    const auto entry = static_cast<std::uint16_t>(PlainEntry(state, kind, i));
    record.red[i] = record.green[i] = record.blue[i] = entry;
  }
  return 1;
}

int EditToneCurve(ToneCurveState& state, std::int16_t kind, GammaTableRecord& record, int x, int y) {
  if (!StepForPoint(state, kind, x, y)) return 0;
  RecomputeToneCurve(state, kind, record);
  return 1;
}

// The black level weighs fully at entry 0 and not at 255, the white level the reverse.
// Intermediate values may leave 0..255, as only the final one is clamped. Kind 2, i = 64, strength
// 50, black 51, white 204: 127 becomes 64 + 31 = 95, then 95 + 38 = 133, then 133 - 12 = 121.
void RecomputeToneCurve(const ToneCurveState& state, std::int16_t kind, GammaTableRecord& record) {
  for (std::int32_t i = 0; i < 256; ++i) {
    std::int32_t d = PlainEntry(state, kind, i);
    if (state.curveStrength != 100 && IsBentKind(kind)) d = i + ((d - i) * state.curveStrength) / 100;
    if (state.blackLevel > 0) d = d + ((255 - i) * state.blackLevel) / 255;
    if (state.whiteLevel < 255) d = d - ((255 - state.whiteLevel) * i) / 255;
    const auto entry = static_cast<std::uint16_t>(std::clamp(d, 0, 255));
    record.red[i] = record.green[i] = record.blue[i] = entry;
  }
}

}  // namespace kavora
