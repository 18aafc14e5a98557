#include "platform/controls/static_control.h"

#include "platform/controls/control_paint.h"
#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace win {
namespace {

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, kFaceColor);
  DrawSystemText(dc, 0, 0, GetWindowText(hwnd), kFrameColor);
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win
