// A headless session with a parent window that records the notifications
// its child controls send, and input helpers that aim at a control.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/assembly/assembled_session.h"
#include "platform/controls/control_classes.h"
#include "platform/session/messages.h"
#include "platform/user/input_state.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace win {

// Equality compares all three fields, so comparing vectors of these checks the number, order and
// content of notifications at once.
struct Notification {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool operator==(const Notification&) const = default;
};

// Lets GoogleTest print readable failures. lParam is split because WM_COMMAND carries the
// control's handle in the low word and the notification code in the high word.
inline std::ostream& operator<<(std::ostream& out, const Notification& n) {
  return out << "{msg " << n.message << ", wParam " << n.wParam << ", lo " << LOWORD(static_cast<DWORD>(n.lParam))
             << ", hi " << HIWORD(static_cast<DWORD>(n.lParam)) << "}";
}

class ControlTest : public ::testing::Test {
 protected:
  ControlTest() : ControlTest(SessionOptions{}) {}
  explicit ControlTest(const SessionOptions& options) : session_(options) {
    WNDCLASS wc;
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "ControlTestParent";
    RegisterClass(&wc);
    parent_ = CreateWindowEx(0, "ControlTestParent", "controls", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, 0, 0, 0,
                             nullptr);
    // The user data can be set only once the window exists. Messages sent during creation find it
    // null, which ParentProc has to allow for.
    SetWindowLongPtr(parent_, GWLP_USERDATA, reinterpret_cast<LPARAM>(&notes_));
    session_.PumpUntilIdle();
  }

  // For a child window the menu argument is its id, which comes back as wParam in WM_COMMAND.
  // Pumping here gets creation and first painting out of the way before a test injects input.
  HWND Child(const char* className, const char* text, DWORD style, int x, int y, int width, int height, int id) {
    HWND hwnd = CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent_,
                               static_cast<HMENU>(id), 0, nullptr);
    session_.PumpUntilIdle();
    return hwnd;
  }

  // Screen point of a client point of a window.
  static POINT ScreenOf(HWND hwnd, int x, int y) {
    // Points outside the window convert as well, which lets tests drag off a control. A negative
    // or too large coordinate is fine.
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
  }
  void Press(HWND hwnd, int x, int y) {
    POINT p = ScreenOf(hwnd, x, y);
    // The move comes first so that the pointer is already over the control when the button goes
    // down.
    session_.InjectMouseMove(p.x, p.y);
    session_.InjectMouseButton(MouseButton::Left, true, p.x, p.y);
    session_.PumpUntilIdle();
  }
  void MoveTo(HWND hwnd, int x, int y) {
    POINT p = ScreenOf(hwnd, x, y);
    session_.InjectMouseMove(p.x, p.y);
    session_.PumpUntilIdle();
  }
  void Release(HWND hwnd, int x, int y) {
    POINT p = ScreenOf(hwnd, x, y);
    // Injects no move of its own; a test that wants the control to see the pointer travel calls
    // MoveTo first.
    session_.InjectMouseButton(MouseButton::Left, false, p.x, p.y);
    session_.PumpUntilIdle();
  }
  void Click(HWND hwnd, int x, int y) {
    Press(hwnd, x, y);
    Release(hwnd, x, y);
  }
  void Key(UINT key) {
    session_.InjectKeyStroke(key);
    session_.PumpUntilIdle();
  }
  // A key with a modifier (VK_SHIFT, VK_CONTROL) held.
  void KeyWith(UINT modifier, UINT key) {
    // The modifier must go down before the stroke and up after it, all queued before the pump, or
    // the key would arrive without it.
    session_.InjectKey(modifier, true);
    session_.InjectKeyStroke(key);
    session_.InjectKey(modifier, false);
    session_.PumpUntilIdle();
  }
  void Type(const char* text) {
    session_.InjectText(text);
    session_.PumpUntilIdle();
  }

  // The recorded notifications of one kind, and forgetting them.
  std::vector<Notification> Taken(UINT message) {
    std::vector<Notification> found;
    for (const Notification& n : notes_) {
      if (n.message == message) found.push_back(n);
    }
    // Forgets every kind, not just the one asked for: taking WM_COMMAND also discards recorded
    // scroll messages.
    notes_.clear();
    return found;
  }

  // Declared first so that the session is running before the constructor's body registers the
  // class and creates the parent.
  AssembledSession session_;
  HWND parent_ = 0;
  std::vector<Notification> notes_;

 private:
  // Static because a window procedure has no object; it finds the fixture's notes_ through the
  // window's user data.
  static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* notes = reinterpret_cast<std::vector<Notification>*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (notes != nullptr && (message == WM_COMMAND || message == WM_HSCROLL || message == WM_VSCROLL)) {
      notes->push_back({message, wParam, lParam});
      return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
};

}  // namespace win
