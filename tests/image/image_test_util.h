// Small helpers for tests of image blocks: raw byte access and building
// images from colour tables.
#pragma once

#include <cstdint>
#include <vector>

#include "image/image_block.h"
#include "image/memory_guard.h"
#include "platform/kernel/global_memory.h"

namespace kavora::testing {

// The whole content of a block.
inline std::vector<std::uint8_t> BlockBytes(ImageBlock image) {
  auto* p = static_cast<std::uint8_t*>(GmemLock(image));
  std::vector<std::uint8_t> bytes(p, p + win::GlobalSize(image));
  GmemUnlock(image);
  return bytes;
}

inline void SetBlockBytes(ImageBlock image, const std::vector<std::uint8_t>& bytes) {
  auto* p = static_cast<std::uint8_t*>(GmemLock(image));
  std::copy(bytes.begin(), bytes.end(), p);
  GmemUnlock(image);
}

}  // namespace kavora::testing
