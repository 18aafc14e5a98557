// SendMessage with a buffer attached (platform/bridge/attached_buffers.h),
// so that its bytes cross to a window of another process.
#pragma once

#include <cstddef>

#include "platform/bridge/attached_buffers.h"
#include "platform/types.h"

namespace win {

// SendMessage with lParam = buffer, the size bytes at buffer attached to it
// while it is handled.
LRESULT SendMessageWithBuffer(HWND hwnd, UINT message, WPARAM wParam, void* buffer, std::size_t size);

}  // namespace win
