/*
 * Shows one menu in a pop-up window and repaints it as the selection changes. OpenDropDown
 * computes the layout into the caller's DropDownView and stores the view's address in the window,
 * where the window procedure finds it when painting. The view is shared, not copied, so a change
 * becomes visible only after an invalidation.
 */
#include "platform/user/menu_drop_down.h"

#include <algorithm>

#include "platform/session/messages.h"
#include "platform/user/menu_drawing.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system_text.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

LRESULT DropDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = reinterpret_cast<DropDownView*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  switch (message) {
    // Answers the question the input router sends on a press, so clicking the menu leaves the
    // program's window active.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      // The menu is looked up by handle on each paint, so one destroyed meanwhile is simply not
      // drawn; BeginPaint and EndPaint still run to clear the paint request.
      const MenuData* menu = view != nullptr ? CurrentSession().Menus().Find(view->menu) : nullptr;
      if (menu != nullptr) PaintDropDown(dc, *menu, view->layout, view->selected);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterMenuDropDownClass(Session& session) {
  WNDCLASS wc;
  wc.lpfnWndProc = DropDownProc;
  wc.lpszClassName = kMenuDropDownClass;
  session.Classes().Register(wc);
}

HWND OpenDropDown(Session& session, DropDownView& view, POINT at) {
  const MenuData* menu = session.Menus().Find(view.menu);
  if (menu == nullptr) return 0;
  view.layout = LayoutDropDown(*menu, session.Metrics().menu, SystemTextWidth);
  const int border = session.Metrics().border;
  const int width = view.layout.client.cx + 2 * border;
  const int height = view.layout.client.cy + 2 * border;
  // With a screen 640 wide and a window 122 wide, x = 600 moves back to 518. A window wider than
  // the screen starts at 0.
  const int x = std::max(0, std::min<int>(at.x, session.Options().screenWidth - width));
  const int y = std::max(0, std::min<int>(at.y, session.Options().screenHeight - height));
  const HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, kMenuDropDownClass, "", WS_POPUP | WS_BORDER, x, y, width, height, 0,
                                   0, session.Instance(), nullptr);
  if (hwnd == 0) return 0;
  // The view is attached before the window is shown, so the first visible paint already has a menu
  // to draw.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LPARAM>(&view));
  ShowWindow(hwnd, SW_SHOWNA);
  return hwnd;
}

void SelectDropDownItem(HWND window, DropDownView& view, int item) {
  if (view.selected == item) return;
  view.selected = item;
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace win
