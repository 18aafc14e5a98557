/*
 * Sets up the common tone bar panel for brightness, saturation and hue. It supplies the ranges,
 * offsets, control ids and row texts, while the shared procedure in HandleToneBarPanel does the
 * message work and calls back through kPanel. Bar order matters throughout: index 0 is brightness,
 * 1 saturation and 2 hue.
 */
#include "panels/ysh_tone_panel.h"

#include "editor/panel_framework.h"
#include "editor/tone_commands.h"
#include "panels/tone_bar_panel.h"
#include "platform/kernel/translation.h"
#include "platform/user/paint.h"

namespace kavora {
namespace {

// Bars take 5211 to 5213 and boxes 5221 to 5223; 5201 is the change button and 5209 the cancel
// button.
constexpr ToneBarIds kIds{5211, 5221, 5201, 5209};
ToneBarPanelState& State() { return CurrentPanelStates().yshTone; }

void Paint(win::HWND hwnd) {
  const PanelUnits u = CurrentPanelUnits();
  win::PAINTSTRUCT ps;
  const win::HDC dc = BeginPanelPaint(hwnd, ps);
  struct Row {
    const char* label;
    int leftX;  // in cw
    const char* left;
    const char* right;
  };
  constexpr Row kRows[] = {{win::N_("明度"), 4, "0", "100"},
                           {win::N_("彩度"), 4, "0", "100"},
                           {win::N_("色相"), 3, "-180", "180"}};
  for (int i = 0; i < 3; ++i) {
    const int r = ToneBarRowTop(i);
    DrawPanelText(dc, 0, r, win::Tr(kRows[i].label));
    // The range ends are drawn 3/4 ch below the row top, clear of the bar, which is 2/3 ch high.
    DrawPanelText(dc, kRows[i].leftX * u.cw, r + 3 * u.ch / 4, kRows[i].left);
    DrawPanelText(dc, 26 * u.cw, r + 3 * u.ch / 4, kRows[i].right);
  }
  win::EndPaint(hwnd, &ps);
}

void Apply(const ToneBarPanelState& state) {
  // The values passed include the offsets: a hue bar at position 270 gives 90.
  YshToneCommand(ToneBarValue(state, 0), ToneBarValue(state, 1), ToneBarValue(state, 2));
}

constexpr ToneBarPanelKind kPanel{PanelKind::YshTone, kIds, State, Paint, Apply};

win::LRESULT YshTonePanelProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return HandleToneBarPanel(kPanel, hwnd, message, wParam, lParam);
}

}  // namespace

int OpenYshTonePanel(win::HWND owner, int x, int y) {
  if (IsPanelOpen(PanelKind::YshTone)) return 0;
  ToneBarPanelState& state = State();
  state = ToneBarPanelState{};
  // Brightness and saturation 0..200, hue 0..360 shown as -180..180.
  state.rangeMax = {200, 200, 360};
  state.offsets = {0, 0, -180};
  const win::HWND panel = CreateToneBarPanel(owner, x, y, win::Tr("色調（ＹＳＨ）の変更"));
  if (panel == 0) return 0;
  StorePanel(PanelKind::YshTone, panel, YshTonePanelProc);
  if (!CreateToneBarControls(panel, kIds, state)) return 0;
  ShowPanel(panel);
  // Needs the bar and box handles made above; the boxes start at 100, 100 and 0.
  StartToneBars(state);
  return 1;
}

}  // namespace kavora
