#include "effects/text_input_panel.h"

#include "editor/panel_framework.h"
#include "platform/controls/edit_control.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/kernel/translation.h"
#include "platform/session/messages.h"
#include "platform/text/code_page_width.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace kavora {
namespace {

// The question being answered: the caller's text and the result flag.
// It lives on the caller's stack while its panel waits; the panel keeps a
// pointer to it as its user data.
struct TextRequest {
  std::string* text = nullptr;
  win::HWND field = 0;
  int result = 0;
};
TextRequest* RequestOf(win::HWND panel) {
  return reinterpret_cast<TextRequest*>(win::GetWindowLongPtr(panel, win::GWLP_USERDATA));
}

void Confirm(TextRequest& request) {
  request.result = 0;
  const std::string entered = win::GetWindowText(request.field);
  if (!entered.empty()) {
    *request.text = std::string(win::CodePagePrefix(entered, kTextInputKept));
    request.result = 1;
  }
  ClosePanel(PanelKind::StringInput);
}

win::LRESULT TextInputPanelProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_COMMAND: {
      TextRequest* request = RequestOf(hwnd);
      if (request == nullptr) break;
      if (wParam == kTextInputOk || wParam == win::IDC_DIALOG_OK) {
        Confirm(*request);
        return 0;
      }
      if (wParam == kTextInputCancel || wParam == win::IDC_DIALOG_CANCEL) {
        request->result = 0;
        ClosePanel(PanelKind::StringInput);
        return 0;
      }
      break;
    }
    case win::WM_DESTROY: ForgetPanel(PanelKind::StringInput); return 0;
    default: break;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

// The panel and its three controls; false when one cannot be made.
bool CreateTextPanel(int x, int y, win::HWND owner, const char* title, TextRequest& request) {
  const PanelUnits u = CurrentPanelUnits();
  const int lh = u.ch;
  const win::HWND panel = CreatePopupPanel(owner, x, y, 40 * u.cw, 5 * lh, win::Tr(title), kPanelStyleMaximizable);
  if (panel == 0) return false;
  StorePanel(PanelKind::StringInput, panel, TextInputPanelProc);
  const int rowHeight = (5 * lh) / 4;
  request.field = CreateEditControl(panel, 2 * u.cw, lh / 2, 36 * u.cw, rowHeight, request.text->c_str(),
                                    win::ES_CENTER | win::ES_AUTOHSCROLL, kTextInputField, kTextInputLimit);
  if (request.field == 0) return false;
  if (CreateButtonControl(panel, 8 * u.cw, (5 * lh) / 2, 6 * u.cw, rowHeight, "O K", kTextInputOk) == 0) return false;
  if (CreateButtonControl(panel, 24 * u.cw, (5 * lh) / 2, 6 * u.cw, rowHeight, win::Tr("ｷｬﾝｾﾙ"), kTextInputCancel) ==
      0) {
    return false;
  }
  // Enter in the field answers "O K", Escape "ｷｬﾝｾﾙ", Tab moves the focus.
  win::RouteDialogKeys(panel);
  return true;
}

// Works off messages until the panel has closed. A quit message ends the
// wait too and is posted again, so that the main loop ends as well.
void WaitForAnswer() {
  win::MSG msg;
  while (IsPanelOpen(PanelKind::StringInput)) {
    if (!win::GetMessage(&msg, 0, 0, 0)) {
      win::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
}

}  // namespace

int TextInputPanel(int x, int y, win::HWND owner, const char* title, std::string& text) {
  if (IsPanelOpen(PanelKind::StringInput)) return 0;
  std::string answer = text;
  TextRequest request{&answer, 0, 0};
  if (!CreateTextPanel(x, y, owner, title, request)) return 0;
  const win::HWND panel = PanelWindow(PanelKind::StringInput);
  win::SetWindowLongPtr(panel, win::GWLP_USERDATA, reinterpret_cast<win::LPARAM>(&request));
  // The caret after the given text, so that typing goes on from it.
  win::SendMessage(request.field, win::EM_SETSEL, static_cast<win::WPARAM>(-1), -1);
  win::SetFocus(request.field);
  ShowPanel(panel);
  WaitForAnswer();
  // A quit message leaves the panel open: it must not reach this frame.
  if (win::IsWindow(panel)) win::SetWindowLongPtr(panel, win::GWLP_USERDATA, 0);
  if (request.result == 1) text = answer;
  return request.result;
}

}  // namespace kavora
