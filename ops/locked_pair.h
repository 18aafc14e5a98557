// Locks a destination and a source image for one operation, runs it on the
// two cursors and unlocks both again.
#pragma once

#include "image/image_block.h"
#include "image/memory_guard.h"

namespace kavora {

// 0 when either image cannot be locked (nothing runs), else 1.
template <typename Body>
int WithLockedPair(ImageBlock destination, ImageBlock source, Body&& body) {
  PixelCursor to;
  if (LockImage(destination, to) == 0) return 0;
  PixelCursor from;
  if (LockImage(source, from) == 0) {
    GmemUnlock(destination);
    return 0;
  }
  body(to, from);
  GmemUnlock(source);
  GmemUnlock(destination);
  return 1;
}

}  // namespace kavora
