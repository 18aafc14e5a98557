// The record the session keeps for one window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/types.h"
#include "platform/user/window_class.h"

namespace win {

struct Window {
  HWND hwnd = 0;
  WNDCLASS cls;  // copy of the class at creation (name below)
  std::string className;
  WNDPROC proc = nullptr;  // may be replaced with SetWindowLong(GWL_WNDPROC)
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  HWND parent = 0;  // WS_CHILD windows only
  HWND owner = 0;   // top-level windows only
  HMENU menu = 0;   // menu bar of a top-level window
  int id = 0;       // child id of a child window
  HINSTANCE instance = 0;
  RECT rect;                   // window rectangle: screen (top-level) or parent client coordinates
  RECT clientInWindow;         // client rectangle in window coordinates (from the non-client geometry)
  std::vector<BYTE> extra;     // class extra bytes
  LPARAM userData = 0;         // GWLP_USERDATA
  std::vector<HWND> children;  // in z-order, bottom first
  bool destroying = false;     // WM_DESTROY has been sent
  bool maximized = false;
  int menuBarHot = -1;  // menu bar item shown selected while a menu is tracked
  HWND lastFocus = 0;   // top-level: the window in it that last had the focus
  RECT restoreRect;     // rectangle before maximizing
  RECT normalRect;      // rectangle before minimizing (WS_MINIMIZE set while minimized)
  Region update;        // client coordinates
  bool erasePending = false;
  bool nonClientDirty = true;
  std::unique_ptr<Surface> surface;  // backing store of a top-level window
};

}  // namespace win
