/*
 * Stores posted messages and raw input in two separate first-in, first-out queues, with the quit
 * request as a flag beside them.
 */
#include "platform/user/message_queue.h"

#include <algorithm>

namespace win {
namespace {

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

}  // namespace

std::optional<MSG> MessageQueue::TakePosted(HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    if (hwnd != 0 && it->hwnd != hwnd) continue;
    if (!InRange(it->message, filterMin, filterMax)) continue;
    // Copied before erase, which invalidates the iterator; returning at once keeps the loop from
    // using it again.
    MSG msg = *it;
    if (remove) posted_.erase(it);
    return msg;
  }
  return std::nullopt;
}

void MessageQueue::DropFor(HWND hwnd) {
  std::erase_if(posted_, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

std::optional<int> MessageQueue::TakeQuit() {
  if (!quit_) return std::nullopt;
  // Until this clears the flag, a further RequestQuit just replaces the code.
  quit_ = false;
  return quitCode_;
}

std::optional<InputEvent> MessageQueue::TakeInput() {
  if (input_.empty()) return std::nullopt;
  InputEvent event = std::move(input_.front());
  input_.pop_front();
  return event;
}

}  // namespace win
