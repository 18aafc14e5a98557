// Records every message box the program shows while a recorder lives, and
// shows each as the session would, so that a test still answers it through
// its window. Make it after the editor harness (the session installs its own
// handler when it starts).
#pragma once

#include <string>
#include <vector>

#include "platform/kernel/message_box.h"
#include "platform/user/message_box_window.h"

namespace kavora::testing {

struct BoxShown {
  win::HWND owner;
  std::string text;
  std::string caption;
  win::UINT type;
};

class MessageBoxRecorder {
 public:
  MessageBoxRecorder() {
    Boxes().clear();
    win::SetMessageBoxHandler(Record);
  }
  ~MessageBoxRecorder() { win::SetMessageBoxHandler(win::ModalMessageBox); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  const std::vector<BoxShown>& Shown() const { return Boxes(); }
  void Clear() { Boxes().clear(); }

 private:
  // The handler is a plain function: the boxes live in one list.
  static std::vector<BoxShown>& Boxes() {
    static std::vector<BoxShown> boxes;
    return boxes;
  }
  static int Record(win::HWND owner, const char* text, const char* caption, win::UINT type) {
    Boxes().push_back({owner, text, caption, type});
    return win::ModalMessageBox(owner, text, caption, type);
  }
};

}  // namespace kavora::testing
