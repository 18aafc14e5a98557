// Records the (window, message, wParam, lParam) of every message that goes
// through the dispatch choke point while recording is on; tests compare
// the sequences.
#pragma once

#include <vector>

#include "platform/kernel/types.h"

namespace win {

struct RecordedMessage {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int depth = 0;  // nesting of sends: 0 for a message dispatched by a loop or sent from outside any procedure
  bool operator==(const RecordedMessage&) const = default;
};

class DispatchRecorder {
 public:
  void Start() { on_ = true; }
  void Stop() { on_ = false; }
  bool On() const { return on_; }
  void Clear() { messages_.clear(); }
  void Add(const RecordedMessage& m) {
    if (on_) messages_.push_back(m);
  }
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  // The recorded messages of the given numbers only (all when empty), in order.
  std::vector<RecordedMessage> Only(const std::vector<UINT>& messageNumbers) const;
  // The recorded messages of one window.
  std::vector<RecordedMessage> For(HWND hwnd) const;

 private:
  bool on_ = false;
  std::vector<RecordedMessage> messages_;
};

}  // namespace win
