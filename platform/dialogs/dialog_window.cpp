#include "platform/dialogs/dialog_window.h"

#include "platform/controls/edit_control.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/modal_loop.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window.h"

namespace win {
namespace {

LRESULT FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    HWND dialog = GetParent(hwnd);
    PostMessage(dialog, WM_COMMAND, wParam == VK_RETURN ? IDC_DIALOG_OK : IDC_DIALOG_CANCEL, MAKELPARAM(hwnd, 0));
    return 0;
  }
  return EditWndProc(hwnd, message, wParam, lParam);
}

void EnsureClass(const char* className, WNDPROC proc) {
  WNDCLASS existing;
  if (GetClassInfo(0, className, &existing)) return;
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = className;
  RegisterClass(&wc);
}

}  // namespace

HWND CreateDialogWindow(const char* className, WNDPROC proc, HWND owner, const char* title, int width,
                        int height, void* param) {
  EnsureClass(className, proc);
  int border = GetSystemMetrics(SM_CXBORDER);
  int outerWidth = width + 2 * border;
  int outerHeight = height + GetSystemMetrics(SM_CYCAPTION) + 2 * border;
  int x = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;
  return CreateWindowEx(0, className, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, outerWidth, outerHeight,
                        owner, 0, 0, param);
}

void* DialogParam(HWND dialog, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    SetWindowLongPtr(dialog, GWLP_USERDATA, reinterpret_cast<LPARAM>(create->lpCreateParams));
  }
  return reinterpret_cast<void*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
}

HWND CreateDialogChild(HWND dialog, const char* className, const char* text, DWORD style, int x, int y,
                       int width, int height, int id) {
  return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, dialog,
                        static_cast<HMENU>(id), 0, nullptr);
}

void RouteEnterAndEscape(HWND edit) { SetWindowLongPtr(edit, GWL_WNDPROC, reinterpret_cast<LPARAM>(FieldProc)); }

int RunDialog(HWND dialog, HWND owner) {
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  int result = RunModalLoop(dialog, owner);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result < 0 ? 0 : result;
}

}  // namespace win
