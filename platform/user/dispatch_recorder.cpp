/*
 * Picks recorded messages by number or by window. Both scans copy matches in recorded order, so a
 * result stays valid when the recorder is cleared or records more.
 */
#include "platform/user/dispatch_recorder.h"

#include <algorithm>

namespace win {

std::vector<RecordedMessage> DispatchRecorder::Only(const std::vector<UINT>& messageNumbers) const {
  std::vector<RecordedMessage> out;
  for (const RecordedMessage& m : messages_) {
    if (messageNumbers.empty() ||
        std::find(messageNumbers.begin(), messageNumbers.end(), m.message) != messageNumbers.end()) {
      out.push_back(m);
    }
  }
  return out;
}

std::vector<RecordedMessage> DispatchRecorder::For(HWND hwnd) const {
  std::vector<RecordedMessage> out;
  for (const RecordedMessage& m : messages_) {
    if (m.hwnd == hwnd) out.push_back(m);
  }
  return out;
}

}  // namespace win
