// Window classes: a name, a window procedure and the defaults every window
// of the class shares. Classes live in the session's class registry.
#pragma once

#include <string>

#include "platform/kernel/types.h"

namespace win {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using ATOM = WORD;

struct WNDCLASS {
  UINT style = 0;                       // CS_* flags
  WNDPROC lpfnWndProc = nullptr;        // window procedure of every window of the class
  int cbClsExtra = 0;                   // extra bytes of the class (kept, unused here)
  int cbWndExtra = 0;                   // extra bytes per window (Get/SetWindowWord/Long)
  HINSTANCE hInstance = 0;              // the registering program
  HICON hIcon = 0;                      // icon shown nowhere yet but kept
  HCURSOR hCursor = 0;                  // class cursor, 0 = the window leaves the shape alone
  HBRUSH hbrBackground = 0;             // brush that WM_ERASEBKGND fills the client with
  const char* lpszMenuName = nullptr;   // name of a registered menu resource, or none
  const char* lpszClassName = nullptr;  // the class name (compared case-insensitively)
};

// Registers a class; 0 when the name is already taken or lacks a procedure.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
// Copies the class name of a window (zero-terminated, cut to size); returns
// its length or 0.
int GetClassName(HWND hwnd, char* buffer, int size);
std::string GetClassName(HWND hwnd);

}  // namespace win
