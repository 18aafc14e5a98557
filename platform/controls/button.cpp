/*
 * Runs the push button and check box window class from a ButtonState kept per window. ButtonProc
 * hands each input message to a handler that updates the state and invalidates the window, and
 * Paint later draws from that state alone. Mouse, Space and Enter all end in Click, which toggles
 * an automatic check box and then notifies the parent.
 */
#include "platform/controls/button.h"

#include "platform/controls/control_notify.h"
#include "platform/controls/control_paint.h"
#include "platform/controls/control_state.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/rect.h"
#include "platform/user/window.h"

namespace win {
namespace {

struct ButtonState {
  bool mouseHeld = false;     // the left button went down on it and is not up yet
  bool pointerInside = true;  // while mouseHeld: the pointer is over the button
  bool spaceHeld = false;     // Space went down while it had the focus
  bool focused = false;       // it has the keyboard focus
  bool checked = false;       // check boxes: the cross is shown
};

// The kind sits in the low four bits of the style: 0x50000003 & 0x000F gives 3, BS_AUTOCHECKBOX.
DWORD TypeOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
bool IsCheckBox(HWND hwnd) { return TypeOf(hwnd) == BS_CHECKBOX || TypeOf(hwnd) == BS_AUTOCHECKBOX; }

// Space keeps the pressed look wherever the pointer is; the mouse does so only while over the
// button.
bool LooksPressed(const ButtonState& s) { return (s.mouseHeld && s.pointerInside) || s.spaceHeld; }

void PaintPushButton(HWND hwnd, HDC dc, const ButtonState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  bool pressed = LooksPressed(s);
  DrawButtonBox(dc, client, pressed);
  // The default button of a dialog wears a second, inner black frame.
  if (TypeOf(hwnd) == BS_DEFPUSHBUTTON && !pressed) {
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    FrameSolid(dc, inner, kFrameColor);
  }
  std::string text = GetWindowText(hwnd);
  int shift = pressed ? 1 : 0;
  // A 75 pixel button with a 40 pixel text starts it at 17, or 18 when pressed. A text wider than
  // the button gives a negative x, so both ends are cut alike.
  int x = (RectWidth(client) - SystemTextWidth(text)) / 2 + shift;
  int y = (RectHeight(client) - SystemTextHeight()) / 2 + shift;
  DrawSystemText(dc, x, y, text, IsWindowEnabled(hwnd) ? kFrameColor : kGrayTextColor);
  if (s.focused) {
    RECT focus = client;
    InflateRect(&focus, -4, -4);
    OffsetRect(&focus, shift, shift);
    DrawFocusRect(dc, &focus);
  }
}

void PaintCheckBox(HWND hwnd, HDC dc, const ButtonState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, kFaceColor);
  // With a height of 20 the box runs from y 3 to 16.
  int top = (RectHeight(client) - kCheckBoxSize) / 2;
  RECT box{0, top, kCheckBoxSize, top + kCheckBoxSize};
  FillSolid(dc, box, LooksPressed(s) ? kFaceColor : kWindowColor);
  FrameSolid(dc, box, kFrameColor);
  if (s.checked) DrawCross(dc, box);
  std::string text = GetWindowText(hwnd);
  int textX = kCheckBoxSize + 4;
  int textY = (RectHeight(client) - SystemTextHeight()) / 2;
  DrawSystemText(dc, textX, textY, text, IsWindowEnabled(hwnd) ? kFrameColor : kGrayTextColor);
  if (s.focused) {
    RECT focus{textX - 1, textY, textX + SystemTextWidth(text) + 1, textY + SystemTextHeight()};
    DrawFocusRect(dc, &focus);
  }
}

void Paint(HWND hwnd, const ButtonState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (IsCheckBox(hwnd)) {
    PaintCheckBox(hwnd, dc, s);
  } else {
    PaintPushButton(hwnd, dc, s);
  }
  EndPaint(hwnd, &ps);
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// The coordinates are read as signed values, because under capture a pointer left of or above the
// button gives negative ones.
bool Inside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

// The click goes out last: the parent may destroy the button in it.
void Click(HWND hwnd, ButtonState& s) {
  // The toggle precedes the notification, so a parent that asks BM_GETCHECK while handling it gets
  // the new value. A plain BS_CHECKBOX stays as it is until someone sends BM_SETCHECK.
  if (TypeOf(hwnd) == BS_AUTOCHECKBOX) {
    s.checked = !s.checked;
    Repaint(hwnd);
  }
  NotifyParentCommand(hwnd, BN_CLICKED);
}

void OnButtonDown(HWND hwnd, ButtonState& s) {
  s.mouseHeld = true;
  s.pointerInside = true;
  // Capture brings the moves and the release here even when the pointer has left the button;
  // without it mouseHeld could stay set.
  SetCapture(hwnd);
  if (GetFocus() != hwnd) SetFocus(hwnd);
  Repaint(hwnd);
}

void OnMouseMove(HWND hwnd, ButtonState& s, LPARAM lParam) {
  if (!s.mouseHeld) return;
  bool inside = Inside(hwnd, lParam);
  // Only crossing the edge changes the look, so other moves cause no repaint.
  if (inside == s.pointerInside) return;
  s.pointerInside = inside;
  Repaint(hwnd);
}

void OnButtonUp(HWND hwnd, ButtonState& s, LPARAM lParam) {
  if (!s.mouseHeld) return;
  bool click = Inside(hwnd, lParam);
  // Cleared before the capture is released, so that WM_CAPTURECHANGED finds no press left to
  // cancel.
  s.mouseHeld = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  Repaint(hwnd);
  if (click) Click(hwnd, s);
}

bool OnKeyDown(HWND hwnd, ButtonState& s, WPARAM key) {
  if (key == VK_SPACE && !s.spaceHeld) {
    s.spaceHeld = true;
    Repaint(hwnd);
    return true;
  }
  if (key == VK_RETURN && !IsCheckBox(hwnd)) {
    Click(hwnd, s);
    return true;
  }
  // Auto-repeated Space lands here: it is consumed but changes nothing, since the click waits for
  // the key to come up.
  return key == VK_SPACE;
}

bool OnKeyUp(HWND hwnd, ButtonState& s, WPARAM key) {
  // A Space that went down in another window must not click here when it is released.
  if (key != VK_SPACE || !s.spaceHeld) return false;
  s.spaceHeld = false;
  Repaint(hwnd);
  Click(hwnd, s);
  return true;
}

void OnFocus(HWND hwnd, ButtonState& s, bool focused) {
  s.focused = focused;
  // The key-up will go to the window that has the focus next, so the pending Space press is
  // dropped without a click.
  if (!focused) s.spaceHeld = false;
  Repaint(hwnd);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* s = ControlStateFor<ButtonState>(hwnd, message);
  // There is no state before WM_NCCREATE or after WM_NCDESTROY.
  if (s == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Reports the background as erased, since painting covers it anyway.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The second press of a fast pair may come as a double-click; treating it as a press makes its
    // release count too.
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, *s); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, *s, lParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, *s, lParam); return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the release may never arrive; the press ends without a
      // click.
      if (static_cast<HWND>(lParam) != hwnd && s->mouseHeld) {
        s->mouseHeld = false;
        Repaint(hwnd);
      }
      return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(hwnd, *s, wParam)) return 0;
      break;
    case WM_KEYUP:
      if (OnKeyUp(hwnd, *s, wParam)) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocus(hwnd, *s, message == WM_SETFOCUS); return 0;
    case WM_ENABLE: Repaint(hwnd); return 0;
    case BM_GETCHECK: return s->checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      s->checked = wParam == BST_CHECKED;
      Repaint(hwnd);
      return 0;
    case WM_SETTEXT: {
      // The default procedure stores the new text first, because painting reads it back with
      // GetWindowText.
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      Repaint(hwnd);
      return result;
    }
    // The state is gone after this; only the default procedure may still run.
    case WM_NCDESTROY: DetachControlState<ButtonState>(hwnd); break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace win
