// The window layer as the shared libraries (HUETAB, XSHARE) see it: they
// link nothing of it, and the few functions they call are resolved from
// the program that loads them. The references are weak, so that a program
// without the window layer, or one that does not export it, still loads
// a library; there the functions are null and the library's requests go
// nowhere, as they do for a handle that no longer names a window.
// Included by the libraries only: the layer's own definitions stay strong.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace win {

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) __attribute__((weak));
LRESULT SendMessageWithBuffer(HWND hwnd, UINT message, WPARAM wParam, void* buffer, std::size_t size)
    __attribute__((weak));
void* SharedSegment(const char* tag, std::size_t size) __attribute__((weak));

// A library's data kept once for every program of the session, in the
// session's shared object named tag; in a program without a session (or
// without the window layer), in the library's own memory.
template <typename T>
T& SessionShared(const char* tag) {
  if (&SharedSegment != nullptr) {
    if (void* shared = SharedSegment(tag, sizeof(T))) return *static_cast<T*>(shared);
  }
  static T own{};
  return own;
}

}  // namespace win
