/*
 * Lays out and runs a panel of three scroll bars over a ToneBarPanelState that the caller
 * supplies. The caller sets rangeMax and offsets first: the bars are created with the ranges, and
 * the shown values add the offsets. StartToneBars comes after CreateToneBarControls, because it
 * works on the handles stored there. From then on HandleToneBarPanel passes scrolling to
 * StepToneBar and gives the final state to the panel's own apply function.
 */
#include "panels/tone_bar_panel.h"

#include "editor/panel_framework.h"
#include "editor/scroll_bar_helpers.h"
#include "platform/controls/scroll_bar.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"

namespace kavora {

win::HWND CreateToneBarPanel(win::HWND owner, int x, int y, const char* title) {
  const PanelUnits u = CurrentPanelUnits();
  return CreatePopupPanel(owner, x, y, 30 * u.cw, 9 * u.ch, title, kPanelStyleCaption);
}

int ToneBarRowTop(int i) {
  const PanelUnits u = CurrentPanelUnits();
  // With ch = 16 the rows start at 4, 36 and 68. A bar is 10 high there, and the value boxes start
  // at 16, 48 and 80, just under their bars.
  return u.ch / 4 + 2 * u.ch * i;
}

bool CreateToneBarControls(win::HWND panel, const ToneBarIds& ids, ToneBarPanelState& state) {
  const PanelUnits u = CurrentPanelUnits();
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    state.bars[k] = CreateScrollBarControl(panel, 4 * u.cw, ToneBarRowTop(i), 24 * u.cw, 2 * u.ch / 3, 0,
                                           ids.firstBar + i, 0, state.rangeMax[k]);
    if (state.bars[k] == 0) return false;
    state.boxes[k] = CreateValueBox(panel, 14 * u.cw, u.ch + 2 * u.ch * i, 4 * u.cw, u.ch, nullptr, ids.firstBox + i);
    if (state.boxes[k] == 0) return false;
  }
  const int buttonTop = 6 * u.ch + u.ch / 2;
  if (CreateButtonControl(panel, 6 * u.cw, buttonTop, 6 * u.cw, 5 * u.ch / 4, win::Tr("変 更"), ids.change) == 0)
    return false;
  return CreateButtonControl(panel, 18 * u.cw, buttonTop, 6 * u.cw, 5 * u.ch / 4, win::Tr("中 止"), ids.cancel) != 0;
}

void StartToneBars(ToneBarPanelState& state) {
  for (std::size_t i = 0; i < state.bars.size(); ++i) {
    // Integer halving rounds an odd range down. A range of 360 gives position 180, which an offset
    // of -180 shows as 0.
    state.positions[i] = static_cast<std::int16_t>(state.rangeMax[i] / 2);
    win::SetScrollPos(state.bars[i], win::SB_CTL, state.positions[i], win::TRUE);
  }
  for (std::size_t i = 0; i < state.boxes.size(); ++i) ShowPanelValue(state.boxes[i], ToneBarValue(state, i), 3);
}

std::int16_t ToneBarValue(const ToneBarPanelState& state, std::size_t i) {
  return static_cast<std::int16_t>(state.positions[i] + state.offsets[i]);
}

bool StepToneBar(ToneBarPanelState& state, win::WPARAM wParam, win::LPARAM lParam) {
  // The message packs the bar's handle in the high word of lParam and the thumb position in the
  // low word.
  const win::HWND bar = win::HIWORD(static_cast<win::DWORD>(lParam));
  for (std::size_t i = 0; i < state.bars.size(); ++i) {
    if (bar != state.bars[i]) continue;
    const std::int16_t p = StepScrollBar(bar, static_cast<int>(wParam),
                                         static_cast<std::int16_t>(win::LOWORD(static_cast<win::DWORD>(lParam))));
    // The box is rewritten only when the position moved, but the message counts as handled either
    // way.
    if (p != state.positions[i]) {
      state.positions[i] = p;
      ShowPanelValue(state.boxes[i], ToneBarValue(state, i), 3);
    }
    return true;
  }
  return false;
}

win::LRESULT HandleToneBarPanel(const ToneBarPanelKind& panel, win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                                win::LPARAM lParam) {
  switch (message) {
    case win::WM_DESTROY: ForgetPanel(panel.kind); return 0;
    case win::WM_PAINT: panel.paint(hwnd); return 0;
    case win::WM_COMMAND:
      if (wParam == static_cast<win::WPARAM>(panel.ids.change)) {
        // state() returns a reference, so the values are copied before the panel closes and apply
        // works on that copy.
        const ToneBarPanelState values = panel.state();
        ClosePanel(panel.kind);
        panel.apply(values);
        return 0;
      }
      if (wParam == static_cast<win::WPARAM>(panel.ids.cancel)) {
        ClosePanel(panel.kind);
        return 0;
      }
      break;
    case win::WM_HSCROLL:
      if (StepToneBar(panel.state(), wParam, lParam)) return 0;
      break;
    default: break;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace kavora
