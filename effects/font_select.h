// The font enumeration callback of the program: it keeps the first font
// offered and stops the enumeration there.
#pragma once

#include "platform/gdi/font.h"
#include "platform/kernel/types.h"

namespace kavora {

// The editor's record of the font FONTSELECTPROC was last offered.
win::LOGFONT& EnumeratedFont();

// Copies the offered font's 50-byte record into EnumeratedFont() and
// returns 0, so an enumeration ends after its first font.
int FONTSELECTPROC(const win::LOGFONT* font, const win::TEXTMETRIC* metrics, int fontType, win::LPARAM data);

}  // namespace kavora
