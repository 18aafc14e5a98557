// Enumeration of the installed font families for the font dialog.
#pragma once

#include "platform/gdi/font.h"
#include "platform/kernel/types.h"

namespace win {

constexpr int RASTER_FONTTYPE = 0x0001;
constexpr int DEVICE_FONTTYPE = 0x0002;
constexpr int TRUETYPE_FONTTYPE = 0x0004;

// Called once per font; returning 0 stops the enumeration.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data);

// With a null family: one call per family, families with Japanese glyphs
// first, each group by name. With a family name: one call per style of that
// family. Returns the last value the callback returned (1 when there was
// nothing to enumerate).
int EnumFontFamilies(HDC dc, const char* family, FONTENUMPROC callback, LPARAM data);

}  // namespace win
