// Locks that last exactly as long as an object, so that every way out of a
// function (an early refusal as well as the end) unlocks what it locked,
// in the reverse order of locking: an image with its pixel cursor, a
// destination and a source image for one operation, and the bytes of any
// global memory block.
#pragma once

#include <cstdint>
#include <optional>

#include "image/image_block.h"
#include "image/memory_guard.h"
#include "platform/kernel/types.h"

namespace kavora {

// One image locked and its cursor filled; Locked() is false (and nothing is
// unlocked) when LockImage refused.
class ImageLock {
 public:
  explicit ImageLock(ImageBlock image) : locked_(LockImage(image, cursor_) != 0) {}
  ~ImageLock() {
    if (locked_) GmemUnlock(cursor_.image);
  }
  ImageLock(const ImageLock&) = delete;
  ImageLock& operator=(const ImageLock&) = delete;

  bool Locked() const { return locked_; }
  const PixelCursor& Cursor() const { return cursor_; }

 private:
  PixelCursor cursor_;
  bool locked_;
};

// A destination and a source locked for one operation (the same image may
// be both). The source is tried only once the destination is locked, so a
// refused destination shows one message, not two.
class ImagePairLock {
 public:
  ImagePairLock(ImageBlock destination, ImageBlock source) : destination_(destination) {
    if (destination_.Locked()) source_.emplace(source);
  }

  bool Locked() const { return source_.has_value() && source_->Locked(); }
  const PixelCursor& Destination() const { return destination_.Cursor(); }
  const PixelCursor& Source() const { return source_->Cursor(); }

 private:
  ImageLock destination_;
  std::optional<ImageLock> source_;  // unlocked before the destination
};

// The bytes of a global memory block locked through the memory guard;
// Bytes() is null (and nothing is unlocked) when the guard refused.
class MemoryLock {
 public:
  explicit MemoryLock(win::HGLOBAL block) : block_(block), bytes_(static_cast<std::uint8_t*>(GmemLock(block))) {}
  ~MemoryLock() {
    if (bytes_ != nullptr) GmemUnlock(block_);
  }
  MemoryLock(const MemoryLock&) = delete;
  MemoryLock& operator=(const MemoryLock&) = delete;

  std::uint8_t* Bytes() const { return bytes_; }

 private:
  win::HGLOBAL block_;
  std::uint8_t* bytes_;
};

}  // namespace kavora
