// System-wide settings beside the metrics table, asked for by action as the
// platform's SystemParametersInfo does: the work area (the screen less the
// taskbar of the 95 style; the whole screen in the 31 style) and how many
// lines one wheel notch scrolls.
#pragma once

#include "platform/kernel/types.h"

namespace win {

constexpr UINT SPI_GETWORKAREA = 0x0030;          // pvParam: RECT*, screen coordinates
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;  // pvParam: UINT*

// FALSE for an unknown action, a null pvParam, or the work area without a
// session.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT winIni);

}  // namespace win
