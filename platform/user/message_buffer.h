// SendMessage with a buffer attached (platform/session/attached_buffers.h),
// so that its bytes cross to a window of another process.
#pragma once

#include <cstddef>

#include "platform/kernel/types.h"
#include "platform/session/attached_buffers.h"

namespace win {

// SendMessage with lParam = buffer, the size bytes at buffer attached to it
// while it is handled.
LRESULT SendMessageWithBuffer(HWND hwnd, UINT message, WPARAM wParam, void* buffer, std::size_t size);

}  // namespace win
