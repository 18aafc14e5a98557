#include "platform/user/message_buffer.h"

#include "platform/user/message_loop.h"

namespace win {

LRESULT SendMessageWithBuffer(HWND hwnd, UINT message, WPARAM wParam, void* buffer, std::size_t size) {
  const ScopedMessageBuffer attached({buffer, size});
  return SendMessage(hwnd, message, wParam, reinterpret_cast<LPARAM>(buffer));
}

}  // namespace win
