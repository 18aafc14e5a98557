#include "effects/font_select.h"

#include <cstring>

namespace kavora {

win::LOGFONT& EnumeratedFont() {
  static win::LOGFONT font;
  return font;
}

int FONTSELECTPROC(const win::LOGFONT* font, const win::TEXTMETRIC*, int, win::LPARAM) {
  if (font != nullptr) std::memcpy(&EnumeratedFont(), font, sizeof(win::LOGFONT));
  return 0;
}

}  // namespace kavora
