/*
 * Changes focus and capture in the session's InputStatus and tells the windows concerned; the key
 * and button states read here are filled in by the input router. Each change is stored before its
 * message is sent, so a handler that asks sees the new state and may change it again.
 */
#include "platform/user/input_state.h"

#include "platform/session/messages.h"
#include "platform/user/message_loop.h"
#include "platform/user/window_internal.h"

namespace win {

HWND SetFocus(HWND hwnd) {
  Session& session = CurrentSession();
  InputStatus& input = session.Input();
  const HWND old = input.focus;
  if (hwnd != 0) {
    const Window* w = WindowOf(hwnd);
    // A window being destroyed is refused and the focus stays as it was.
    if (w == nullptr || w->destroying) return 0;
  }
  if (old == hwnd) return old;
  input.focus = hwnd;
  if (WindowOf(old) != nullptr) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  // If the WM_KILLFOCUS handler moved the focus elsewhere, that choice stands and hwnd gets no
  // WM_SETFOCUS.
  if (hwnd != 0 && input.focus == hwnd) {
    // Focus in another top-level window activates that window first.
    const Window* top = session.Windows().TopLevelOf(hwnd);
    if (top != nullptr && top->hwnd != input.active) ActivateWindow(session, top->hwnd);
    // Activation may itself have moved the focus, so it is set again before the window is told.
    input.focus = hwnd;
    if (Window* holder = session.Windows().TopLevelOf(hwnd)) holder->lastFocus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, old, 0);
  }
  return old;
}

HWND GetFocus() { return CurrentSession().Input().focus; }

HWND SetCapture(HWND hwnd) {
  InputStatus& input = CurrentSession().Input();
  const HWND old = input.capture;
  if (WindowOf(hwnd) == nullptr) return old;
  input.capture = hwnd;
  // Capturing again with the same window sends nothing.
  if (old != 0 && old != hwnd && WindowOf(old) != nullptr) SendMessage(old, WM_CAPTURECHANGED, 0, hwnd);
  return old;
}

BOOL ReleaseCapture() {
  InputStatus& input = CurrentSession().Input();
  const HWND old = input.capture;
  input.capture = 0;
  if (old != 0 && WindowOf(old) != nullptr) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return CurrentSession().Input().capture; }

short GetKeyState(int virtualKey) {
  const InputStatus& input = CurrentSession().Input();
  if (virtualKey == VK_LBUTTON) return input.buttons[0] ? static_cast<short>(0x8000) : 0;
  if (virtualKey == VK_RBUTTON) return input.buttons[1] ? static_cast<short>(0x8000) : 0;
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return input.keys[static_cast<std::size_t>(virtualKey)] ? static_cast<short>(0x8000) : 0;
}

}  // namespace win
