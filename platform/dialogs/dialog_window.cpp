#include "platform/dialogs/dialog_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/list_box.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/session/messages.h"
#include "platform/user/class_registry.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/modal_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"

namespace win {
namespace {

// The procedure of the control's class.
WNDPROC ClassProcOf(HWND control) {
  WNDCLASS cls;
  return GetClassInfo(0, GetClassName(control).c_str(), &cls) ? cls.lpfnWndProc : DefWindowProc;
}

bool TakesDialogKeys(HWND control) {
  std::string name = FoldCase(GetClassName(control));
  return name == "edit" || name == "listbox" || name == "button";
}

// The controls that take the focus, in the order they were made.
std::vector<HWND> FocusOrder(HWND dialog) {
  std::vector<HWND> order;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) {
        // Reads the control's own style bit. IsWindowVisible also looks at the parents, and while
        // a dialog is still hidden during WM_CREATE it would report every control as invisible.
        bool shown = (static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & WS_VISIBLE) != 0;
        if (TakesDialogKeys(child) && shown && IsWindowEnabled(child)) {
          reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&order));
  return order;
}

void MoveFocus(HWND control, bool backwards) {
  std::vector<HWND> order = FocusOrder(GetParent(control));
  auto at = std::find(order.begin(), order.end(), control);
  // A control hidden or disabled since it got the focus is no longer in the order; leaving here
  // also avoids a remainder by zero.
  if (at == order.end()) return;
  std::size_t index = static_cast<std::size_t>(at - order.begin());
  // Adding size - 1 steps back without going below zero: with 6 controls, going back from index 0
  // gives 5 and going on from 5 gives 0.
  std::size_t next = backwards ? (index + order.size() - 1) % order.size() : (index + 1) % order.size();
  SetFocus(order[next]);
}

// Whether Enter in the control is the dialog's OK: in an edit field, and in
// a list without a selected row (a selected row takes Enter as its
// double-click, which the dialog answers).
bool EnterMeansOk(HWND control) {
  const std::string name = FoldCase(GetClassName(control));
  return name == "edit" || (name == "listbox" && SendMessage(control, LB_GETCURSEL, 0, 0) < 0);
}

LRESULT DialogChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    if (wParam == VK_TAB) {
      MoveFocus(hwnd, GetKeyState(VK_SHIFT) < 0);
      return 0;
    }
    if (wParam == VK_ESCAPE || (wParam == VK_RETURN && EnterMeansOk(hwnd))) {
      int command = wParam == VK_RETURN ? IDC_DIALOG_OK : IDC_DIALOG_CANCEL;
      PostMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(command), MAKELPARAM(hwnd, 0));
      return 0;
    }
  }
  return ClassProcOf(hwnd)(hwnd, message, wParam, lParam);
}

void EnsureClass(const char* className, WNDPROC proc) {
  WNDCLASS existing;
  if (GetClassInfo(0, className, &existing)) return;
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  wc.lpszClassName = className;
  RegisterClass(&wc);
}

}  // namespace

HWND CreateDialogWindow(const char* className, WNDPROC proc, HWND owner, const char* title, int width, int height,
                        void* param) {
  EnsureClass(className, proc);
  int border = GetSystemMetrics(SM_CXBORDER);
  // With a border of 1 and a caption of 18, a client area of 540 by 330 needs a window of 542 by
  // 350, placed at 241, 209 on a 1024 by 768 screen.
  int outerWidth = width + 2 * border;
  int outerHeight = height + GetSystemMetrics(SM_CYCAPTION) + 2 * border;
  int x = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;
  return CreateWindowEx(0, className, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, outerWidth, outerHeight, owner,
                        0, 0, param);
}

void* DialogParam(HWND dialog, UINT message, LPARAM lParam) {
  // WM_NCCREATE comes before WM_CREATE, so the param is already there when a procedure builds its
  // controls. Only the pointer is kept: the object must outlive the dialog.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    SetWindowLongPtr(dialog, GWLP_USERDATA, reinterpret_cast<LPARAM>(create->lpCreateParams));
  }
  return reinterpret_cast<void*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
}

HWND CreateDialogChild(HWND dialog, const char* className, const char* text, DWORD style, int x, int y, int width,
                       int height, int id) {
  // For a child window the menu argument carries the control id, which GetDlgItem searches for.
  return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, dialog,
                        static_cast<HMENU>(id), 0, nullptr);
}

void RouteDialogKeys(HWND dialog) {
  for (HWND control : FocusOrder(dialog)) {
    SetWindowLongPtr(control, GWL_WNDPROC, reinterpret_cast<LPARAM>(DialogChildProc));
  }
}

int RunDialog(HWND dialog, HWND owner) {
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  int result = RunModalLoop(dialog, owner);
  // The dialog may already have been destroyed while the loop ran.
  if (IsWindow(dialog)) DestroyWindow(dialog);
  // A negative result from the loop counts as closed without an answer.
  return result < 0 ? 0 : result;
}

}  // namespace win
