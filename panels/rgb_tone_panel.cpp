/*
 * Supplies what is particular to the RGB tone panel, namely three modes, their labels and the
 * command to run, while the shared tone bar code handles messages and controls. The two meet in
 * kPanel, whose functions the shared handler is given, and in the state record that opening fills
 * in.
 */
#include "panels/rgb_tone_panel.h"

#include <cstdio>

#include "editor/panel_framework.h"
#include "editor/tone_commands.h"
#include "panels/tone_bar_panel.h"
#include "platform/kernel/translation.h"
#include "platform/user/paint.h"

namespace kavora {
namespace {

constexpr ToneBarIds kIds{5111, 5121, 5101, 5109};

// Title, bar range maximum and value offset of each mode.
struct RgbMode {
  const char* title;
  std::int16_t rangeMax;
  std::int16_t offset;
};
// Indexed by mode - 1. Bars start at 0, so the offset supplies negative values: in mode 1 a bar at
// 300 means 300 - 255 = 45.
constexpr RgbMode kModes[] = {
    {win::N_("色調（ＲＧＢ）の変更１"), 510, -255},
    {win::N_("色調（ＲＧＢ）の変更２"), 200, 0},
    {win::N_("色調（ＲＧＢ）の変更３"), 100, 0},
};

ToneBarPanelState& State() { return CurrentPanelStates().rgbTone; }

void Paint(win::HWND hwnd) {
  const ToneBarPanelState& state = State();
  const PanelUnits u = CurrentPanelUnits();
  win::PAINTSTRUCT ps;
  const win::HDC dc = BeginPanelPaint(hwnd, ps);
  char left[16];
  char right[16];
  std::snprintf(left, sizeof left, "%d", state.offsets[0]);
  // Entry 0 serves for all rows, since opening gives the three bars the same range. Mode 1 shows
  // -255 and 255, mode 2 shows 0 and 200.
  std::snprintf(right, sizeof right, "%d", state.offsets[0] + state.rangeMax[0]);
  const char* labels[] = {win::Tr("赤:"), win::Tr("緑:"), win::Tr("青:")};
  for (int i = 0; i < 3; ++i) {
    const int r = ToneBarRowTop(i);
    DrawPanelText(dc, u.cw, r, labels[i]);
    DrawPanelText(dc, 4 * u.cw, r + 3 * u.ch / 4, left);
    DrawPanelText(dc, 26 * u.cw, r + 3 * u.ch / 4, right);
  }
  win::EndPaint(hwnd, &ps);
}

void Apply(const ToneBarPanelState& state) {
  // The values go in the order of the rows: red, green, blue.
  RgbToneCommand(state.mode, ToneBarValue(state, 0), ToneBarValue(state, 1), ToneBarValue(state, 2));
}

constexpr ToneBarPanelKind kPanel{PanelKind::RgbTone, kIds, State, Paint, Apply};

win::LRESULT RgbTonePanelProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return HandleToneBarPanel(kPanel, hwnd, message, wParam, lParam);
}

}  // namespace

int OpenRgbTonePanel(win::HWND owner, int x, int y, int mode) {
  if (IsPanelOpen(PanelKind::RgbTone) || mode < 1 || mode > 3) return 0;
  const RgbMode& m = kModes[mode - 1];
  ToneBarPanelState& state = State();
  // Wipes handles and positions of an earlier opening; the mode, ranges and offsets must then be
  // in place before the controls are created from this state.
  state = ToneBarPanelState{};
  state.mode = static_cast<std::int16_t>(mode);
  state.rangeMax = {m.rangeMax, m.rangeMax, m.rangeMax};
  state.offsets = {m.offset, m.offset, m.offset};
  const win::HWND panel = CreateToneBarPanel(owner, x, y, win::Tr(m.title));
  if (panel == 0) return 0;
  StorePanel(PanelKind::RgbTone, panel, RgbTonePanelProc);
  if (!CreateToneBarControls(panel, kIds, state)) return 0;
  ShowPanel(panel);
  StartToneBars(state);
  return 1;
}

}  // namespace kavora
