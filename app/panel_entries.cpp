/*
 * Maps command numbers to tone and filter panels or to a fixed filter run at once; a number
 * without a match returns 0.
 */
#include "app/panel_entries.h"

#include "app/command_ids.h"
#include "editor/filter_command.h"
#include "panels/custom_filter_panel.h"
#include "panels/gamma_panel.h"
#include "panels/rgb_tone_panel.h"
#include "panels/tone_curve_panel.h"
#include "panels/ysh_tone_panel.h"

namespace kavora {

int TonePanelEntry(win::HWND display, int command) {
  if (command >= kCmdRgbToneFirst && command <= kCmdRgbToneLast) {
    // The mode is the command's distance from the base, so 152 opens the panel in mode 2.
    return OpenRgbTonePanel(display, 0, 0, command - kCmdToneBase);
  }
  switch (command) {
    case kCmdToneCurve: return OpenToneCurvePanel(display, 0, 0);
    case kCmdGamma: return OpenGammaPanel(display, 0, 0);
    default: return 0;
  }
}

int OpenYshTonePanelEntry(win::HWND display) { return OpenYshTonePanel(display, 0, 0); }

int FilterEntry(win::HWND display, int command) {
  if (command == kCmdCustomFilter) return OpenCustomFilterPanel(display, 0, 0);
  // The same subtraction turns command 173 into kind 3.
  std::optional<FilterMatrix> record = FixedFilterRecord(command - kCmdFilterBase);
  return record ? RunFilterCommand(*record) : 0;
}

}  // namespace kavora
