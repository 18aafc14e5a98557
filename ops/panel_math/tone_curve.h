// The transfer curve of the tone correction panel: three curve kinds, bent
// by a black level, a white level and a curve strength, written into a
// gamma table record (the same curve in all three tables).
#pragma once

#include <cstdint>

#include "huetab/gamma_table_record.h"

namespace kavora {

enum CurveKind : std::int16_t {
  kCurveStraight = 1,            // entry i = i
  kCurveSquareRoot = 2,          // entry i = SqrtCurve[i]
  kCurveMirroredSquareRoot = 3,  // entry i = 255 - SqrtCurve[255 - i]
};

// The panel's curve state. gx, gy is the graph origin in client pixels.
struct ToneCurveState {
  std::int16_t sqrtCurve[256] = {};  // floor(sqrt(255 i)), filled for kinds 2, 3
  std::int16_t blackLevel = 0;       // output for input 0, 0..255
  std::int16_t whiteLevel = 255;     // output for input 255, 0..255
  std::int16_t curveStrength = 100;  // percent of the kind's bend, no bounds
  int gx = 0;
  int gy = 0;
};

// Writes the kind's plain curve into the record (type word = kind) and
// resets the three parameters. 0 for a kind outside 1..3 (nothing changed).
int BuildToneCurve(ToneCurveState& state, std::int16_t kind, GammaTableRecord& record);

// A left-button press at client point (x, y): steps the parameter of the
// hot zone under the point and recomputes the curve. 1 when recomputed, 0
// for a point outside every zone or a level already at its limit.
int EditToneCurve(ToneCurveState& state, std::int16_t kind, GammaTableRecord& record, int x, int y);

// The curve of the kind bent by the state's parameters, into all three
// tables of the record.
void RecomputeToneCurve(const ToneCurveState& state, std::int16_t kind, GammaTableRecord& record);

}  // namespace kavora
