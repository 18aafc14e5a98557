/*
 * Runs the window in which a 5 x 5 filter matrix, its divisor and its offset are typed. The matrix
 * in the panel states is the model: opening copies it into the edit fields, and a read copies the
 * fields back into it. Reads happen on a cell move, a mouse release in the panel, a clear and an
 * execute, not on single keystrokes, so the sum drawn in brackets belongs to the last read. An
 * execute whose read is accepted closes the window and hands the matrix to the filter command.
 */
#include "panels/custom_filter_panel.h"

#include <cstddef>
#include <cstdio>

#include "editor/filter_command.h"
#include "editor/panel_framework.h"
#include "panels/panel_states.h"
#include "platform/controls/edit_control.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/window_styles.h"

namespace kavora {
namespace {

constexpr int kFirstFieldId = 5350;
// Row 2, column 2 of the matrix, both counted from 0: 2 * 5 + 2 = 12.
constexpr int kCentreField = 12;
constexpr int kExecuteId = 5301;
constexpr int kClearId = 5302;
constexpr int kCancelId = 5309;
constexpr int kFirstNavigation = 901;
constexpr int kLastNavigation = 909;
constexpr const char* kTitle = win::N_("カスタムフィルター");

CustomFilterPanelState& State() { return CurrentPanelStates().customFilter; }

// Where field k lies, in panel client pixels.
win::RECT FieldRect(int k) {
  const PanelUnits u = CurrentPanelUnits();
  const int height = u.ch + u.ch / 2;
  // These two fields share a line below the matrix, so they are picked out before the grid formula
  // is applied.
  if (k == kDivisorCell) return {9 * u.cw, 11 * u.ch, 14 * u.cw, 11 * u.ch + height};
  if (k == kOffsetCell) return {23 * u.cw, 11 * u.ch, 28 * u.cw, 11 * u.ch + height};
  // Cells run row by row, five to a row. Cell 12 is column 2, row 2, which gives left = 16 * cw
  // and top = 5 * ch; a field is 5 * cw wide, leaving a gap of 2 * cw.
  const int left = 2 * u.cw + 7 * u.cw * (k % 5);
  const int top = u.ch + 2 * u.ch * (k / 5);
  return {left, top, left + 5 * u.cw, top + height};
}

// The field of cell k (0 .. kFilterCellCount - 1).
win::HWND CellField(const CustomFilterPanelState& state, int k) { return state.fields[static_cast<std::size_t>(k)]; }

void CreateFields(win::HWND panel, CustomFilterPanelState& state) {
  for (int k = 0; k < kFilterCellCount; ++k) {
    const win::RECT r = FieldRect(k);
    state.fields[static_cast<std::size_t>(k)] =
        CreateEditControl(panel, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                          win::ES_CENTER | win::ES_AUTOHSCROLL | win::WS_TABSTOP, kFirstFieldId + k, 5);
  }
}

void CreateButtons(win::HWND panel) {
  const PanelUnits u = CurrentPanelUnits();
  const int top = 13 * u.ch;
  CreateButtonControl(panel, 3 * u.cw, top, 7 * u.cw, 5 * u.ch / 4, win::Tr("実　行"), kExecuteId);
  CreateButtonControl(panel, 14 * u.cw, top, 7 * u.cw, 5 * u.ch / 4, win::Tr("クリア"), kClearId);
  CreateButtonControl(panel, 25 * u.cw, top, 7 * u.cw, 5 * u.ch / 4, win::Tr("中　止"), kCancelId);
}

// Overwrites the fields from the matrix, so text typed since the last read is lost.
void ShowCells(CustomFilterPanelState& state) {
  const FilterCellTexts texts = ShowFilterCells(state.matrix);
  for (std::size_t k = 0; k < texts.size(); ++k) win::SetWindowText(state.fields[k], texts[k].c_str());
}

// The reverse of ShowCells. The result is the status Execute branches on; ReadAndShowSum and Clear
// ignore it, so an incomplete matrix raises no message while it is being typed.
int ReadCells(CustomFilterPanelState& state) {
  FilterCellTexts texts;
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = win::GetWindowText(state.fields[k]);
  return ReadFilterCells(state.matrix, texts);
}

// The sum's place, repainted after each read.
void InvalidateSum(win::HWND hwnd) {
  const PanelUnits u = CurrentPanelUnits();
  const win::RECT sum{30 * u.cw, 11 * u.ch, 36 * u.cw, 13 * u.ch};
  // The background has to be erased, or a shorter sum such as [9] would leave digits of an earlier
  // [-120] standing.
  win::InvalidateRect(hwnd, &sum, win::TRUE);
}

void ReadAndShowSum(win::HWND hwnd) {
  ReadCells(State());
  InvalidateSum(hwnd);
}

void Paint(win::HWND hwnd) {
  const PanelUnits u = CurrentPanelUnits();
  win::PAINTSTRUCT ps;
  const win::HDC dc = BeginPanelPaint(hwnd, ps);
  const int y = u.ch / 4 + 11 * u.ch;
  DrawPanelText(dc, 5 * u.cw / 2, y, win::Tr("ｽｹｰﾙ値:"));
  DrawPanelText(dc, 33 * u.cw / 2, y, win::Tr("ｵﾌｾｯﾄ値:"));
  // The longest 32-bit value, [-2147483648], takes 13 characters and a terminator, so 16 bytes are
  // enough.
  char sum[16];
  std::snprintf(sum, sizeof sum, "[%d]", State().matrix.sum);
  DrawPanelText(dc, 30 * u.cw, y, sum);
  const win::RECT frame{u.cw, u.ch / 2, 36 * u.cw, 11 * u.ch - u.ch / 4};
  win::FrameRect(dc, &frame, win::GetStockObject(win::BLACK_BRUSH));
  win::EndPaint(hwnd, &ps);
}

// A refusal's box; then the keys go to the field still to fill (the
// pressed button, which has the focus, takes no typing nor the panel's
// navigation keys).
void Refuse(win::HWND hwnd, const char* text, int fieldToFill) {
  win::MessageBox(hwnd, win::Tr(text), win::Tr(kTitle), win::MB_OK);
  // The message box runs its own message loop, so the panel may be gone by the time it returns.
  if (win::IsWindow(hwnd)) win::SetFocus(CellField(State(), fieldToFill));
}

void Execute(win::HWND hwnd) {
  CustomFilterPanelState& state = State();
  switch (ReadCells(state)) {
    case kFilterCellsNoDivisor: Refuse(hwnd, win::N_("スケール値が０です"), kDivisorCell); break;
    case kFilterCellsNoData: Refuse(hwnd, win::N_("データが設定されていません"), kCentreField); break;
    default:
      // The matrix belongs to the panel states and not to the window, so the reference still holds
      // after the close.
      ClosePanel(PanelKind::CustomFilter);
      RunFilterCommand(state.matrix);
      break;
  }
}

void Clear(win::HWND hwnd) {
  CustomFilterPanelState& state = State();
  ClearFilterMatrix(state.matrix);
  ShowCells(state);
  // Reads back what the fields now show, so that the repaint requested next draws the sum that
  // goes with them.
  ReadCells(state);
  win::InvalidateRect(hwnd, nullptr, win::TRUE);
  win::SetFocus(state.fields[kCentreField]);
}

bool OnCommand(win::HWND hwnd, int command) {
  if (command >= kFirstNavigation && command <= kLastNavigation) {
    // The sum is refreshed when the focus really moved; the command counts as handled either way.
    if (MoveCellFocus(command) == 1) ReadAndShowSum(hwnd);
    return true;
  }
  switch (command) {
    case kExecuteId: Execute(hwnd); return true;
    case kClearId: Clear(hwnd); return true;
    case kCancelId: ClosePanel(PanelKind::CustomFilter); return true;
    default: return false;
  }
}

win::LRESULT CustomFilterPanelProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_DESTROY: ForgetPanel(PanelKind::CustomFilter); return 0;
    case win::WM_PAINT: Paint(hwnd); return 0;
    case win::WM_LBUTTONUP: ReadAndShowSum(hwnd); return 0;
    case win::WM_COMMAND:
      if (OnCommand(hwnd, static_cast<int>(wParam))) return 0;
      break;
    default: break;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int MoveCellFocus(int command) {
  const CustomFilterPanelState& state = State();
  const win::HWND focus = win::GetFocus();
  int k = -1;
  for (int i = 0; i < kFilterCellCount; ++i) {
    // Before the first opening the stored handles are 0, and so is the result of GetFocus when no
    // window has the focus; without the test for 0 the two would match.
    if (focus != 0 && CellField(state, i) == focus) k = i;
  }
  const int next = k < 0 ? -1 : NextFilterCell(command, k);
  if (next < 0) return 0;
  win::SetFocus(CellField(state, next));
  return 1;
}

int OpenCustomFilterPanel(win::HWND owner, int x, int y) {
  if (IsPanelOpen(PanelKind::CustomFilter)) return 0;
  const PanelUnits u = CurrentPanelUnits();
  const win::HWND panel = CreatePopupPanel(owner, x, y, 37 * u.cw, 16 * u.ch, win::Tr(kTitle), kPanelStyleMaximizable);
  if (panel == 0) return 0;
  StorePanel(PanelKind::CustomFilter, panel, CustomFilterPanelProc);
  CustomFilterPanelState& state = State();
  // The fields must exist before ShowCells and SetFocus use their handles.
  CreateFields(panel, state);
  CreateButtons(panel);
  ShowCells(state);
  win::SetFocus(state.fields[kCentreField]);
  ShowPanel(panel);
  return 1;
}

}  // namespace kavora
