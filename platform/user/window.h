// Windows: creation and destruction, the window tree (parent, owner,
// children), geometry, text, per-window data and lookup.
//
// Top-level windows have screen coordinates; child windows coordinates in
// their parent's client area. Destroying a window first destroys the
// windows it owns (each completely), then sends WM_DESTROY to the window
// and after it to its children, then WM_NCDESTROY to the children and the
// window; a handle stays valid inside its own WM_DESTROY and WM_NCDESTROY.
// The menu bar of a top-level window is destroyed with it.
#pragma once

#include <functional>
#include <string>

#include "platform/kernel/types.h"
#include "platform/user/window_class.h"
#include "platform/user/window_styles.h"

namespace win {

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;
  HWND hwndParent = 0;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// hwndParent is the parent of a WS_CHILD window and the owner of any other;
// hMenu is the child id of a WS_CHILD window and the menu bar of any other
// (0: the class menu). Position and size may be CW_USEDEFAULT.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y, int width,
                    int height, HWND hwndParent, HMENU hMenu, HINSTANCE instance, void* param);
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND hwndParent, HMENU hMenu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
// Minimized: shown as its caption alone in a slot along the bottom of the
// work area; a press on it, or SW_RESTORE, brings it back.
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);

BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);  // (0, 0, client width, client height)
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
std::string GetWindowText(HWND hwnd);

HWND GetParent(HWND hwnd);  // the parent of a child, else the owner
constexpr UINT GW_OWNER = 4;
HWND GetWindow(HWND hwnd, UINT relation);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
BOOL IsChild(HWND parent, HWND hwnd);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);  // returns the previous value
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
LPARAM GetWindowLongPtr(HWND hwnd, int index);
LPARAM SetWindowLongPtr(HWND hwnd, int index, LPARAM value);

// Top-level window of the class (case-insensitive) and title (nullptr: any
// title), topmost first; 0 when none.
HWND FindWindow(const char* className, const char* title);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Top-level windows, topmost first; stops when the procedure returns FALSE.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
// The same walks for C++ callers.
void ForEachTopLevelWindow(const std::function<bool(HWND)>& visit);

HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);

}  // namespace win
