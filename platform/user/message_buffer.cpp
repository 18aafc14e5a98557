/*
 * Keeps a stack of buffers in the session, one for each attached send still running, and finds a
 * buffer by its address.
 */
#include "platform/user/message_buffer.h"

#include "platform/user/message_loop.h"
#include "platform/user/session.h"

namespace win {

ScopedMessageBuffer::ScopedMessageBuffer(MessageBuffer buffer) {
  CurrentSession().AttachedBuffers().push_back(buffer);
}

// Removes the newest entry, so these objects must end in reverse order of creation.
ScopedMessageBuffer::~ScopedMessageBuffer() { CurrentSession().AttachedBuffers().pop_back(); }

LRESULT SendMessageWithBuffer(HWND hwnd, UINT message, WPARAM wParam, void* buffer, std::size_t size) {
  const ScopedMessageBuffer attached({buffer, size});
  return SendMessage(hwnd, message, wParam, reinterpret_cast<LPARAM>(buffer));
}

std::optional<MessageBuffer> AttachedBuffer(LPARAM lParam) {
  Session* session = CurrentSessionOrNull();
  if (session == nullptr || lParam == 0) return std::nullopt;
  const auto& buffers = session->AttachedBuffers();
  // Newest first: if nested sends attach the same address, the inner size wins.
  for (auto it = buffers.rbegin(); it != buffers.rend(); ++it) {
    if (reinterpret_cast<LPARAM>(it->data) == lParam) return *it;
  }
  return std::nullopt;
}

}  // namespace win
