/*
 * Turns one raw input event into window messages, with RouteInput choosing the path by event kind.
 * The mouse, wheel and key paths update InputStatus before building a message, so key flags and
 * positions describe the state after the event. Hit-testing, activation and cursor questions are
 * sent and answered at once, while the resulting message is posted for the loop to fetch later. A
 * sent message can run code that destroys the target, so RouteMouse looks the window up again
 * after each such step.
 */
#include "platform/user/input_router.h"

#include <cstdlib>

#include "platform/session/messages.h"
#include "platform/text/code_page_width.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_internal.h"

namespace win {
namespace {

// Stamps the message with the backend's time and the pointer position held in InputStatus, so a
// caller with a new position must store it in cursor first.
void PostInput(Session& session, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = session.GetBackend().Now();
  msg.pt = session.Input().cursor;
  session.Queue().Post(msg);
}

UINT ClientButtonMessage(MouseButton button, bool down) {
  switch (button) {
    case MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_MOUSEMOVE;
}

// The non-client message of a client one (WM_LBUTTONDOWN -> WM_NCLBUTTONDOWN).
UINT NonClientMessage(UINT clientMessage) { return clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE; }

constexpr DWORD kDoubleClickMs = 500;
// The limit is inclusive and applies to each axis: after a press at (100, 100), one at (104, 96)
// is near and one at (105, 100) is not.
constexpr int kDoubleClickDistance = 4;

// A second left press soon after the first, near it, in the same window of
// a CS_DBLCLKS class becomes WM_LBUTTONDBLCLK.
UINT WithDoubleClick(Session& session, HWND target, UINT message, POINT screen) {
  if (message != WM_LBUTTONDOWN) return message;
  InputStatus& input = session.Input();
  const Window* w = WindowOf(target);
  const DWORD now = session.GetBackend().Now();
  const bool dblclks = w != nullptr && (w->cls.style & CS_DBLCLKS) != 0;
  const bool near = std::abs(screen.x - input.lastClickPoint.x) <= kDoubleClickDistance &&
                    std::abs(screen.y - input.lastClickPoint.y) <= kDoubleClickDistance;
  // The unsigned subtraction stays right when the clock wraps past zero. Presses at 1000, 1400 and
  // 1700 ms on one spot give a press, a double click and a press: clearing lastClickWindow keeps
  // the third from pairing with the second.
  if (dblclks && input.lastClickWindow == target && now - input.lastClickTime <= kDoubleClickMs && near) {
    input.lastClickWindow = 0;
    return WM_LBUTTONDBLCLK;
  }
  input.lastClickWindow = target;
  input.lastClickTime = now;
  input.lastClickPoint = screen;
  return message;
}

// A window with no top-level window counts as disabled, so callers drop its input as well.
bool TopLevelDisabled(Session& session, HWND hwnd) {
  const Window* top = session.Windows().TopLevelOf(hwnd);
  return top == nullptr || (top->style & WS_DISABLED) != 0;
}

// The question goes to the top-level window, not the pressed child, and is skipped when that
// window is already active. An answer of MA_NOACTIVATE leaves the activation where it is.
void ActivateOnPress(Session& session, HWND target, LRESULT hit, UINT message) {
  Window* top = session.Windows().TopLevelOf(target);
  if (top == nullptr || top->hwnd == session.Input().active) return;
  const LRESULT answer = SendMessage(top->hwnd, WM_MOUSEACTIVATE, top->hwnd,
                                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  if (answer != MA_NOACTIVATE && WindowOf(top->hwnd) != nullptr) ActivateWindow(session, top->hwnd);
}

void RouteMouse(Session& session, const InputEvent& event) {
  InputStatus& input = session.Input();
  input.cursor = event.screen;
  UINT message = WM_MOUSEMOVE;
  if (event.kind == InputEvent::Kind::MouseButton) {
    input.buttons[static_cast<std::size_t>(event.button)] = event.down;
    message = ClientButtonMessage(event.button, event.down);
  }
  // The capture window gets client messages without hit-testing, activation, WM_SETCURSOR or
  // double-click detection, and its client coordinates can be negative. A capture handle that no
  // longer names a window is ignored, and the pointer position decides.
  if (input.capture != 0 && WindowOf(input.capture) != nullptr) {
    POINT p = event.screen;
    ScreenToClient(input.capture, &p);
    PostInput(session, input.capture, message, CurrentMouseKeyFlags(session), MAKEPOINTLPARAM(p.x, p.y));
    return;
  }
  const HWND target = WindowFromPoint(event.screen);
  if (target == 0 || TopLevelDisabled(session, target)) return;
  const LPARAM screenParam = MAKEPOINTLPARAM(event.screen.x, event.screen.y);
  // The hit code must come first, because activation, WM_SETCURSOR and the choice between a client
  // and a non-client message all depend on it.
  const LRESULT hit = SendMessage(target, WM_NCHITTEST, 0, screenParam);
  if (WindowOf(target) == nullptr) return;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
    ActivateOnPress(session, target, hit, message);
    if (WindowOf(target) == nullptr) return;
  }
  SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  if (WindowOf(target) == nullptr) return;
  if (hit == HTCLIENT) {
    POINT p = event.screen;
    ScreenToClient(target, &p);
    // Presses outside the client area never reach this, so they neither form a double click nor
    // replace the remembered press.
    message = WithDoubleClick(session, target, message, event.screen);
    PostInput(session, target, message, CurrentMouseKeyFlags(session), MAKEPOINTLPARAM(p.x, p.y));
  } else {
    // A non-client message carries the hit code in wParam and screen coordinates in lParam, where
    // a client message has key flags and client coordinates.
    PostInput(session, target, NonClientMessage(message), static_cast<WPARAM>(hit), screenParam);
  }
}

void RouteWheel(Session& session, const InputEvent& event) {
  InputStatus& input = session.Input();
  input.cursor = event.screen;
  HWND target =
      input.capture != 0 && WindowOf(input.capture) != nullptr ? input.capture : WindowFromPoint(event.screen);
  if (target == 0 || TopLevelDisabled(session, target)) return;
  // The high word keeps the sign of the wheel delta in 16 bits: -120 is stored as 0xFF88.
  const WPARAM wParam =
      MAKELONG(static_cast<WORD>(CurrentMouseKeyFlags(session)), static_cast<WORD>(event.wheelDelta));
  PostInput(session, target, WM_MOUSEWHEEL, wParam, MAKEPOINTLPARAM(event.screen.x, event.screen.y));
}

HWND KeyTarget(Session& session) {
  const InputStatus& input = session.Input();
  if (WindowOf(input.focus) != nullptr) return input.focus;
  return WindowOf(input.active) != nullptr ? input.active : 0;
}

void RouteKey(Session& session, const InputEvent& event) {
  InputStatus& input = session.Input();
  // The mask keeps the index within the 256 entries of keys.
  const UINT vk = event.virtualKey & 0xFF;
  input.keys[vk] = event.down;
  if (vk == VK_MENU && event.down) input.menuKeyAlone = true;
  if (vk != VK_MENU && event.down) input.menuKeyAlone = false;
  const HWND target = KeyTarget(session);
  if (target == 0) return;
  // Alt needs its own test because its release has already cleared keys[VK_MENU] above; without
  // it, that release would go out as WM_KEYUP.
  const bool system = vk == VK_MENU || vk == VK_F10 || input.keys[VK_MENU];
  const UINT message = system ? (event.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (event.down ? WM_KEYDOWN : WM_KEYUP);
  // Both values hold a repeat count of 1; a release also sets bit 30 (the key was down before) and
  // bit 31 (it is going up).
  const LPARAM lParam = event.down ? 1 : static_cast<LPARAM>(0xC0000001u);
  PostInput(session, target, message, vk, lParam);
}

void RouteText(Session& session, const InputEvent& event) {
  const HWND target = KeyTarget(session);
  if (target == 0) return;
  std::size_t pos = 0;
  // The loop ends only because DecodeUtf8 moves pos past the bytes it has read.
  while (pos < event.text.size()) {
    const char32_t codePoint = DecodeUtf8(event.text, pos);
    PostInput(session, target, WM_CHAR, static_cast<WPARAM>(codePoint), 1);
  }
}

}  // namespace

// RouteMouse records a button before calling this, so a left press with Shift held gives
// MK_LBUTTON | MK_SHIFT, and its release gives MK_SHIFT alone.
WPARAM CurrentMouseKeyFlags(Session& session) {
  const InputStatus& input = session.Input();
  WPARAM flags = 0;
  if (input.buttons[0]) flags |= MK_LBUTTON;
  if (input.buttons[1]) flags |= MK_RBUTTON;
  if (input.buttons[2]) flags |= MK_MBUTTON;
  if (input.keys[VK_SHIFT]) flags |= MK_SHIFT;
  if (input.keys[VK_CONTROL]) flags |= MK_CONTROL;
  return flags;
}

void RouteInput(Session& session, const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseButton: RouteMouse(session, event); break;
    case InputEvent::Kind::Wheel: RouteWheel(session, event); break;
    case InputEvent::Kind::Key: RouteKey(session, event); break;
    case InputEvent::Kind::Text: RouteText(session, event); break;
  }
}

}  // namespace win
