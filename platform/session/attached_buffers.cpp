/*
 * Keeps one process-wide stack of message buffers: each ScopedMessageBuffer pushes on construction
 * and pops the top on destruction, so such objects must end in reverse order of creation.
 */
#include "platform/session/attached_buffers.h"

#include <vector>

namespace win {
namespace {

std::vector<MessageBuffer>& Attached() {
  static std::vector<MessageBuffer> buffers;
  return buffers;
}

}  // namespace

ScopedMessageBuffer::ScopedMessageBuffer(MessageBuffer buffer) { Attached().push_back(buffer); }

ScopedMessageBuffer::~ScopedMessageBuffer() { Attached().pop_back(); }

std::optional<MessageBuffer> AttachedBuffer(LPARAM lParam) {
  // Zero never matches, even when a buffer with null data is attached.
  if (lParam == 0) return std::nullopt;
  const auto& buffers = Attached();
  for (auto it = buffers.rbegin(); it != buffers.rend(); ++it) {
    if (reinterpret_cast<LPARAM>(it->data) == lParam) return *it;
  }
  return std::nullopt;
}

}  // namespace win
