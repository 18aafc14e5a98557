/*
 * Lets the user pick a gamma on a scroll bar and applies the resulting tone table to the image.
 * The bar's position, gamma times 100, is kept in the panel states; scrolling updates it and the
 * value box, and the correct button builds the table from it. The table is not built before that
 * button is pressed.
 */
#include "panels/gamma_panel.h"

#include <cstdio>

#include "editor/panel_framework.h"
#include "editor/scroll_bar_helpers.h"
#include "editor/tone_commands.h"
#include "huetab/huetab.h"
#include "panels/panel_states.h"
#include "platform/controls/scroll_bar.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

constexpr int kBarId = 5911;
constexpr int kBoxId = 5921;
constexpr int kCorrectId = 5901;
constexpr int kCancelId = 5909;
// Gamma 1.00 on the bar's scale of 0 to 300.
constexpr std::int16_t kStartPosition = 100;

GammaPanelState& State() { return CurrentPanelStates().gamma; }

// Stops at the first control that cannot be made and reports false; the bar and box handles are
// stored as they are made.
bool CreateControls(win::HWND panel, GammaPanelState& state) {
  const PanelUnits u = CurrentPanelUnits();
  state.bar = CreateScrollBarControl(panel, 3 * u.cw, u.ch / 4, 24 * u.cw, u.ch, 0, kBarId, 0, 300);
  if (state.bar == 0) return false;
  state.box = CreateValueBox(panel, 13 * u.cw, 6 * u.ch / 4, 9 * u.cw / 2, u.ch, nullptr, kBoxId);
  if (state.box == 0) return false;
  const int top = 2 * u.ch + u.ch / 2;
  if (CreateButtonControl(panel, 6 * u.cw, top, 6 * u.cw, 5 * u.ch / 4, win::Tr("補 正"), kCorrectId) == 0)
    return false;
  return CreateButtonControl(panel, 18 * u.cw, top, 6 * u.cw, 5 * u.ch / 4, win::Tr("中 止"), kCancelId) != 0;
}

void Paint(win::HWND hwnd) {
  const PanelUnits u = CurrentPanelUnits();
  win::PAINTSTRUCT ps;
  const win::HDC dc = BeginPanelPaint(hwnd, ps);
  // The labels name the ends of the bar's range, 0 and 300, and must change along with it.
  DrawPanelText(dc, 3 * u.cw, u.ch / 2 + u.ch, "0.00");
  DrawPanelText(dc, 25 * u.cw, u.ch / 2 + u.ch, "3.00");
  win::EndPaint(hwnd, &ps);
}

void Correct() {
  GammaPanelState& state = State();
  // The table is applied if the library reports 1; the panel closes in either case.
  if (D_GETGAMMATB(state.position, &state.table) == 1) ApplyToneTableCommand(state.table);
  ClosePanel(PanelKind::Gamma);
}

bool OnScroll(win::WPARAM wParam, win::LPARAM lParam) {
  GammaPanelState& state = State();
  // The message packs the bar's handle into the high word of lParam and the thumb position into
  // the low word. A handle of 0, or one that is not this panel's bar, is left to the default
  // procedure.
  const win::HWND bar = win::HIWORD(static_cast<win::DWORD>(lParam));
  if (bar == 0 || bar != state.bar) return false;
  const std::int16_t p = StepScrollBar(bar, static_cast<int>(wParam),
                                       static_cast<std::int16_t>(win::LOWORD(static_cast<win::DWORD>(lParam))));
  // An unchanged position leaves the box alone, which spares a redraw.
  if (p != state.position) {
    state.position = p;
    ShowGammaValue(p);
  }
  return true;
}

win::LRESULT GammaPanelProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_DESTROY: ForgetPanel(PanelKind::Gamma); return 0;
    case win::WM_PAINT: Paint(hwnd); return 0;
    case win::WM_COMMAND:
      if (wParam == static_cast<win::WPARAM>(kCorrectId)) {
        Correct();
        return 0;
      }
      if (wParam == static_cast<win::WPARAM>(kCancelId)) {
        ClosePanel(PanelKind::Gamma);
        return 0;
      }
      break;
    case win::WM_HSCROLL:
      if (OnScroll(wParam, lParam)) return 0;
      break;
    default: break;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int ShowGammaValue(std::int16_t p) {
  const GammaPanelState& state = State();
  // A handle can outlast its window, so the panel must also be open before the box is written to.
  if (state.box == 0 || !IsPanelOpen(PanelKind::Gamma)) return 0;
  char text[16];
  // Position 245 reads 2.45, and 5 reads 0.05 thanks to the padded remainder. The split assumes p
  // is not negative.
  std::snprintf(text, sizeof text, "%d.%02d", p / 100, p % 100);
  win::SetWindowText(state.box, text);
  return 1;
}

int OpenGammaPanel(win::HWND owner, int x, int y) {
  if (IsPanelOpen(PanelKind::Gamma)) return 0;
  const PanelUnits u = CurrentPanelUnits();
  GammaPanelState& state = State();
  // Clears handles from an earlier opening, so none of them is mistaken for a control of the new
  // window.
  state.bar = 0;
  state.box = 0;
  const win::HWND panel =
      CreatePopupPanel(owner, x, y, 30 * u.cw, 5 * u.ch, win::Tr("ガンマ値による補正"), kPanelStyleCaption);
  if (panel == 0) return 0;
  StorePanel(PanelKind::Gamma, panel, GammaPanelProc);
  if (!CreateControls(panel, state)) return 0;
  ShowPanel(panel);
  state.position = kStartPosition;
  win::SetScrollPos(state.bar, win::SB_CTL, kStartPosition, win::TRUE);
  // Comes after StorePanel and CreateControls, because ShowGammaValue needs both an open panel and
  // a box.
  ShowGammaValue(kStartPosition);
  return 1;
}

}  // namespace kavora
