// The program's queue: posted messages in order, the quit request, and raw
// input waiting to be routed when it is taken.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/kernel/types.h"
#include "platform/user/message_loop.h"

namespace win {

// Mouse buttons of injected input.
enum class MouseButton { Left, Right, Middle };

struct InputEvent {
  enum class Kind { MouseMove, MouseButton, Wheel, Key, Text };
  Kind kind = Kind::MouseMove;
  POINT screen;  // pointer position (mouse kinds)
  MouseButton button = MouseButton::Left;
  bool down = false;    // button or key pressed
  int wheelDelta = 0;   // Wheel: multiples of WHEEL_DELTA, away from the user positive
  UINT virtualKey = 0;  // Key
  std::string text;     // Text: committed UTF-8
};

class MessageQueue {
 public:
  void Post(const MSG& msg) { posted_.push_back(msg); }
  // The first posted message for hwnd (0: any) within the filter range.
  std::optional<MSG> TakePosted(HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
  // Drops the posted messages of a destroyed window.
  void DropFor(HWND hwnd);
  bool HasPosted() const { return !posted_.empty(); }
  std::size_t PostedCount() const { return posted_.size(); }

  void RequestQuit(int code) {
    quit_ = true;
    quitCode_ = code;
  }
  // The quit request, once: taking it clears it.
  std::optional<int> TakeQuit();
  bool QuitPending() const { return quit_; }

  // The time of the message the loop took last (GetMessageTime).
  void NoteTaken(DWORD time) { lastTime_ = time; }
  DWORD LastTakenTime() const { return lastTime_; }

  void PushInput(InputEvent event) { input_.push_back(std::move(event)); }
  std::optional<InputEvent> TakeInput();
  bool HasInput() const { return !input_.empty(); }

 private:
  std::deque<MSG> posted_;
  std::deque<InputEvent> input_;
  bool quit_ = false;
  int quitCode_ = 0;
  DWORD lastTime_ = 0;
};

}  // namespace win
