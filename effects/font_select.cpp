/*
 * Keeps one font record in the editor state; a null font leaves the previous record as it was.
 */
#include "effects/font_select.h"

#include <cstring>

#include "editor/editor_state.h"

namespace kavora {

win::LOGFONT& EnumeratedFont() { return CurrentEditor().enumeratedFont; }

int FONTSELECTPROC(const win::LOGFONT* font, const win::TEXTMETRIC*, int, win::LPARAM) {
  if (font != nullptr) std::memcpy(&EnumeratedFont(), font, sizeof(win::LOGFONT));
  return 0;
}

}  // namespace kavora
