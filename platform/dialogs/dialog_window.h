// What the common dialogs share: their window class, creating a dialog
// window centred on the screen around a client area of a given size,
// creating its child controls, the dialog keys, and running the dialog
// modally.
#pragma once

#include "platform/kernel/types.h"
#include "platform/user/window_class.h"

namespace win {

constexpr int IDC_DIALOG_OK = 1;      // same as IDOK
constexpr int IDC_DIALOG_CANCEL = 2;  // same as IDCANCEL

// A hidden dialog window of the class (registered on first use with proc)
// with a caption and close box, owned by owner, its client width × height,
// centred on the screen; param is handed to the procedure through
// DialogParam.
HWND CreateDialogWindow(const char* className, WNDPROC proc, HWND owner, const char* title, int width, int height,
                        void* param);

// The param the dialog was created with (kept from WM_NCCREATE on), or
// nullptr before that.
void* DialogParam(HWND dialog, UINT message, LPARAM lParam);

HWND CreateDialogChild(HWND dialog, const char* className, const char* text, DWORD style, int x, int y, int width,
                       int height, int id);

// The dialog keys for every edit field, list box and button of the dialog:
// Tab and Shift+Tab move the focus through them in the order they were
// made, Escape presses Cancel, and Enter in an edit field presses OK
// (WM_COMMAND IDC_DIALOG_OK / IDC_DIALOG_CANCEL to the dialog); a list box
// and a button keep their own Enter.
void RouteDialogKeys(HWND dialog);

// Shows the dialog and runs it modally until EndModalLoop; then destroys
// it. Returns the result given to EndModalLoop, 0 when it was closed.
int RunDialog(HWND dialog, HWND owner);

}  // namespace win
