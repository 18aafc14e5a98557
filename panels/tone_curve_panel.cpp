/*
 * Shows a transfer curve and lets buttons and clicks reshape it. The curve, its kind and the
 * 256-entry table live in the shared panel state, not in the window. Buttons and clicks change
 * that state and then invalidate the window, and the next WM_PAINT draws from it. Opening the
 * panel sets the graph's origin before anything builds or draws the curve.
 */
#include "panels/tone_curve_panel.h"

#include "editor/panel_framework.h"
#include "editor/tone_commands.h"
#include "panels/panel_states.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

constexpr int kExecuteId = 5801;
constexpr int kClearId = 5802;
constexpr int kSelectId = 5803;
constexpr int kCancelId = 5809;

ToneCurvePanelState& State() { return CurrentPanelStates().toneCurve; }

void CreateButtons(win::HWND panel) {
  const PanelUnits u = CurrentPanelUnits();
  struct Button {
    const char* text;
    int id;
  };
  constexpr Button kButtons[] = {{win::N_("実　行"), kExecuteId},
                                 {win::N_("クリア"), kClearId},
                                 {win::N_("選  択"), kSelectId},
                                 {win::N_("中　止"), kCancelId}};
  // With cw = 8 the first button starts at 32 and the others follow every 72 pixels; the last ends
  // at 304 in a panel 352 wide.
  const int x0 = (256 - 24 * u.cw) / 2;
  for (int i = 0; i < 4; ++i) {
    CreateButtonControl(panel, x0 + 9 * u.cw * i, 2 * u.ch + 256, 7 * u.cw, 5 * u.ch / 4, win::Tr(kButtons[i].text),
                        kButtons[i].id);
  }
}

void Paint(win::HWND hwnd) {
  const ToneCurvePanelState& state = State();
  win::PAINTSTRUCT ps;
  const win::HDC dc = BeginPanelPaint(hwnd, ps);
  DrawToneCurve(dc, state.curve, state.table);
  win::EndPaint(hwnd, &ps);
}

void Rebuild(win::HWND hwnd) {
  ToneCurvePanelState& state = State();
  BuildToneCurve(state.curve, state.kind, state.table);
  win::InvalidateRect(hwnd, nullptr, win::TRUE);
}

bool OnCommand(win::HWND hwnd, int command) {
  ToneCurvePanelState& state = State();
  switch (command) {
    case kExecuteId:
      // The table is applied while the panel is still open, the reverse of the tone bar panels,
      // which close first.
      ApplyToneTableCommand(state.table);
      ClosePanel(PanelKind::ToneCurve);
      return true;
    // The kind stays as it is; only its curve is built again.
    case kClearId: Rebuild(hwnd); return true;
    case kSelectId:
      // Steps through the kinds in a ring: 1 to 2, 2 to 3, and 3 back to 1.
      state.kind = static_cast<std::int16_t>(state.kind % 3 + 1);
      Rebuild(hwnd);
      return true;
    case kCancelId: ClosePanel(PanelKind::ToneCurve); return true;
    default: return false;
  }
}

void OnButtonDown(win::HWND hwnd, win::LPARAM lParam) {
  ToneCurvePanelState& state = State();
  // The cast to 16 bits keeps the sign, so a packed 0xFFFF becomes -1 and not 65535.
  const auto x = static_cast<std::int16_t>(win::LOWORD(static_cast<win::DWORD>(lParam)));
  const auto y = static_cast<std::int16_t>(win::HIWORD(static_cast<win::DWORD>(lParam)));
  // Only a result of 1 causes a repaint; after any other result the picture stays as it is.
  if (EditToneCurve(state.curve, state.kind, state.table, x, y) == 1) win::InvalidateRect(hwnd, nullptr, win::TRUE);
}

win::LRESULT ToneCurvePanelProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_DESTROY: ForgetPanel(PanelKind::ToneCurve); return 0;
    case win::WM_PAINT: Paint(hwnd); return 0;
    case win::WM_LBUTTONDOWN: OnButtonDown(hwnd, lParam); return 0;
    case win::WM_COMMAND:
      if (OnCommand(hwnd, static_cast<int>(wParam))) return 0;
      break;
    default: break;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void DrawToneCurve(win::HDC dc, const ToneCurveState& curve, const GammaTableRecord& record) {
  if (record.type == 0) return;
  const int gx = curve.gx;
  const int gy = curve.gy;
  // The box is 258 wide and high so that a one-pixel frame surrounds 256 x 256 points. Entry i
  // lies in column gx + 1 + i and value v in row gy + 256 - v: 0 is drawn at gy + 256 and 255 at
  // gy + 1, both just inside the frame.
  const win::RECT box{gx, gy, gx + 258, gy + 258};
  win::FillRect(dc, &box, win::GetStockObject(win::WHITE_BRUSH));
  win::FrameRect(dc, &box, win::GetStockObject(win::BLACK_BRUSH));
  const win::HPEN red = win::CreatePen(win::PS_SOLID, 1, win::RGB(255, 0, 0));
  const win::HGDIOBJ previous = win::SelectObject(dc, red);
  win::MoveToEx(dc, gx + 1, gy + 256, nullptr);
  win::LineTo(dc, gx + 256, gy + 1);
  // Selecting the stock pen takes the red one out of the device context, which must happen before
  // it is deleted. The caller's own pen goes back in at the end.
  win::SelectObject(dc, win::GetStockObject(win::BLACK_PEN));
  win::DeleteObject(red);
  for (int i = 1; i < 256; ++i) {
    win::MoveToEx(dc, gx + 1 + (i - 1), gy + 256 - record.red[i - 1], nullptr);
    win::LineTo(dc, gx + 1 + i, gy + 256 - record.red[i]);
  }
  win::SelectObject(dc, previous);
}

int OpenToneCurvePanel(win::HWND owner, int x, int y) {
  if (IsPanelOpen(PanelKind::ToneCurve)) return 0;
  const PanelUnits u = CurrentPanelUnits();
  ToneCurvePanelState& state = State();
  // With cw = 8 and ch = 16 the graph starts at (48, 24) and ends at row 282, above the buttons at
  // 288.
  state.curve.gx = 6 * u.cw;
  state.curve.gy = 3 * u.ch / 2;
  const win::HWND panel = CreatePopupPanel(owner, x, y, 12 * u.cw + 256, 5 * u.ch + 256, win::Tr("色調・輝度の補正"),
                                           kPanelStyleMaximizable);
  if (panel == 0) return 0;
  StorePanel(PanelKind::ToneCurve, panel, ToneCurvePanelProc);
  CreateButtons(panel);
  state.kind = kCurveStraight;
  // Built before the panel is shown, so that the first paint finds the straight curve in the
  // table.
  BuildToneCurve(state.curve, state.kind, state.table);
  ShowPanel(panel);
  return 1;
}

}  // namespace kavora
