// Test fixture helper: a fresh global heap, and a record of the message
// boxes and debug log lines the code under test produces.
#pragma once

#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/message_box.h"

namespace kavora::testing {

class GuardRecorder {
 public:
  GuardRecorder() {
    Boxes().clear();
    win::SetMessageBoxHandler(&Record);
    SetDebugLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~GuardRecorder() {
    win::SetMessageBoxHandler(nullptr);
    SetDebugLogSink({});
  }
  GuardRecorder(const GuardRecorder&) = delete;
  GuardRecorder& operator=(const GuardRecorder&) = delete;

  win::GlobalHeap& heap() { return scope_.heap(); }
  // "caption: text" of every box shown so far.
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }
  std::vector<std::string> lines;

 private:
  static int Record(win::HWND, const char* text, const char* caption, win::UINT) {
    Boxes().push_back(std::string(caption) + ": " + text);
    return win::IDOK;
  }
  win::ScopedGlobalHeap scope_;
};

}  // namespace kavora::testing
