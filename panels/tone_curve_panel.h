// The tone and brightness correction panel: a 256 x 256 graph of the
// transfer curve, shaped by clicks in its hot zones, and "実　行" applying
// it to every channel.
#pragma once

#include "huetab/gamma_table_record.h"
#include "ops/panel_math/tone_curve.h"
#include "platform/kernel/types.h"

namespace kavora {

// Opens the panel at screen (x, y), owned by owner, with the straight
// curve; 0 when it is open already or the window cannot be made.
int OpenToneCurvePanel(win::HWND owner, int x, int y);

// Draws the graph box with the red reference diagonal and the curve of the
// red table; nothing for a record of type 0.
void DrawToneCurve(win::HDC dc, const ToneCurveState& curve, const GammaTableRecord& record);

}  // namespace kavora
