// SDL's video drivers load native libraries and keep what they allocate
// until the process ends; the leak checker is paused while such a scope
// lives (SDL starting, polling, stopping), so that only the layer's own
// allocations are checked.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kavora::testing {

class NativeLibraryScope {
 public:
  NativeLibraryScope() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~NativeLibraryScope() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  NativeLibraryScope(const NativeLibraryScope&) = delete;
  NativeLibraryScope& operator=(const NativeLibraryScope&) = delete;
};

}  // namespace kavora::testing
