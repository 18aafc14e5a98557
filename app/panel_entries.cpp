#include "app/panel_entries.h"

#include "editor/filter_command.h"
#include "panels/custom_filter_panel.h"
#include "panels/gamma_panel.h"
#include "panels/rgb_tone_panel.h"
#include "panels/tone_curve_panel.h"
#include "panels/ysh_tone_panel.h"

namespace kavora {

int TonePanelEntry(win::HWND display, int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3: return OpenRgbTonePanel(display, 0, 0, kind);
    case 5: return OpenToneCurvePanel(display, 0, 0);
    case 6: return OpenGammaPanel(display, 0, 0);
    default: return 0;
  }
}

int OpenYshTonePanelEntry(win::HWND display) { return OpenYshTonePanel(display, 0, 0); }

int FilterEntry(win::HWND display, int kind) {
  if (kind == 8) return OpenCustomFilterPanel(display, 0, 0);
  FilterMatrix* record = FixedFilterRecord(kind);
  return record != nullptr ? RunFilterCommand(*record) : 0;
}

}  // namespace kavora
