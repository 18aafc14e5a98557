/*
 * Creates, measures, copies and locks images that live as whole BMP files in global memory blocks.
 * The header inside the block is the one record of size and layout: creation writes it, and the
 * other functions read it back under a lock. Copies therefore move header and pixels together, and
 * a failed step after an allocation frees the new block before 0 is returned.
 */
#include "image/image_block.h"

#include <algorithm>
#include <cstring>

#include "image/image_lock.h"
#include "image/little_endian.h"
#include "image/memory_guard.h"
#include "image/parallel_rows.h"

namespace kavora {
namespace {

// Copies a block's bytes in 64 KB chunks spread over worker threads; the
// chunks do not overlap, so the result is that of one memcpy.
void CopyBytes(std::uint8_t* to, const std::uint8_t* from, std::uint32_t size) {
  constexpr std::uint32_t kChunk = 1u << 16;
  // Rounds up, so 100000 bytes make 2 chunks, the second holding the last 34464.
  int chunks = static_cast<int>((size + kChunk - 1) / kChunk);
  ParallelRows(0, chunks, kChunk / 3, [=](int first, int last) {
    std::uint32_t begin = static_cast<std::uint32_t>(first) * kChunk;
    // last is exclusive; the minimum stops the final chunk at size instead of a full 64 KB.
    std::uint32_t end = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(last) * kChunk);
    std::memcpy(to + begin, from + begin, end - begin);
  });
}

// Copies size bytes of from over to (nothing when they are one block);
// false when either cannot be locked, to being tried first.
bool CopyBlock(win::HGLOBAL to, win::HGLOBAL from, std::uint32_t size) {
  const MemoryLock target(to);
  if (target.Bytes() == nullptr) return false;
  const MemoryLock origin(from);
  if (origin.Bytes() == nullptr) return false;
  if (target.Bytes() != origin.Bytes()) CopyBytes(target.Bytes(), origin.Bytes(), size);
  return true;
}

// The headers of a new image; false when its block cannot be locked.
bool WriteHeaders(ImageBlock image, std::int16_t width, std::int16_t height, std::uint32_t imageSize) {
  const MemoryLock lock(image);
  std::uint8_t* block = lock.Bytes();
  if (block == nullptr) return false;
  block[0] = 'B';
  block[1] = 'M';
  // Only the fields set here are written. The rest of the header and all pixels stay as GmemGet
  // delivered them, so a black image depends on that memory being zeroed.
  WriteLe32(block + kFileSizeField, kHeaderBytes + imageSize);
  WriteLe32(block + kPixelOffsetField, kHeaderBytes);
  WriteLe32(block + kInfoSizeField, kInfoHeaderBytes);
  WriteLe32(block + kWidthField, static_cast<std::uint32_t>(width));
  WriteLe32(block + kHeightField, static_cast<std::uint32_t>(height));
  WriteLe16(block + kPlanesField, 1);
  WriteLe16(block + kBitsPerPixelField, 24);
  WriteLe32(block + kImageSizeField, imageSize);
  return true;
}

}  // namespace

// A zero width or height passes and gives a block of headers only. At 5 × 2 a row is 15 bytes
// padded to 16, so the block takes 32 + 54 = 86 bytes; the limits keep the product well inside 32
// bits.
ImageBlock CreateImage(std::int16_t width, std::int16_t height) {
  if (width > kMaxImageWidth || height > kMaxImageHeight || width < 0 || height < 0) return 0;
  std::uint32_t imageSize = RowStride(24, static_cast<std::uint32_t>(width)) * static_cast<std::uint32_t>(height);
  ImageBlock image = GmemGet(imageSize + kHeaderBytes);
  if (image == 0) return 0;
  if (!WriteHeaders(image, width, height, imageSize)) {
    GmemFree(image);
    return 0;
  }
  return image;
}

std::uint32_t GetImageSize(ImageBlock image, std::int16_t& width, std::int16_t& height) {
  if (image == 0) return 0;
  const MemoryLock lock(image);
  const std::uint8_t* block = lock.Bytes();
  if (block == nullptr) return 0;
  width = static_cast<std::int16_t>(ReadLe32(block + kWidthField));
  height = static_cast<std::int16_t>(ReadLe32(block + kHeightField));
  std::uint32_t size = ReadLe32(block + kFileSizeField);
  if (width > kMaxImageWidth || height > kMaxImageHeight) return 0;
  return size;
}

// The length comes from the image's own file size field, which must not exceed its block.
ImageBlock DuplicateImage(ImageBlock image) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint32_t size = GetImageSize(image, width, height);
  if (size == 0) return 0;
  ImageBlock copy = GmemGet(size);
  if (copy == 0) return 0;
  if (!CopyBlock(copy, image, size)) {
    GmemFree(copy);
    return 0;
  }
  return copy;
}

void FreeImageIfAny(ImageBlock& image) {
  if (image != 0) GmemFree(image);
  image = 0;
}

// Only the total sizes are compared, and the header is copied along with the pixels. Images of 4 ×
// 4 and 5 × 3 both take 102 bytes, so copying the second over the first turns it into a 5 × 3
// image.
int CopyImagePixels(ImageBlock destination, ImageBlock source) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint32_t size = GetImageSize(destination, width, height);
  if (size == 0 || size != GetImageSize(source, width, height)) return 0;
  return CopyBlock(destination, source, size) ? 1 : 0;
}

// On success the block stays locked and the caller must unlock it; on failure the cursor is left
// untouched.
int LockImage(ImageBlock image, PixelCursor& cursor) {
  auto* block = static_cast<std::uint8_t*>(GmemLock(image));
  if (block == nullptr) return 0;
  std::uint32_t pixelOffset = ReadLe32(block + kPixelOffsetField);
  cursor.image = image;
  cursor.block = block;
  cursor.pixels = block + pixelOffset;
  cursor.fileSize = ReadLe32(block + kFileSizeField);
  cursor.pixelOffset = static_cast<std::uint16_t>(pixelOffset);
  cursor.width = static_cast<std::int16_t>(ReadLe32(block + kWidthField));
  cursor.height = static_cast<std::int16_t>(ReadLe32(block + kHeightField));
  cursor.bitsPerPixel = ReadLe16(block + kBitsPerPixelField);
  // Going through 16 unsigned bits keeps the width from being sign-extended before the
  // multiplication.
  cursor.stride = static_cast<std::uint16_t>(
      RowStride(cursor.bitsPerPixel, static_cast<std::uint32_t>(static_cast<std::uint16_t>(cursor.width))));
  cursor.pixelEnd = static_cast<std::int32_t>(pixelOffset + static_cast<std::uint32_t>(cursor.height) * cursor.stride);
  bool trueColour = cursor.bitsPerPixel == 24;
  // Palette entries take 4 bytes and fill the gap between headers and pixels: an offset of 1078
  // gives (1078 - 54) / 4 = 256.
  cursor.paletteCount =
      trueColour ? std::int16_t{0} : static_cast<std::int16_t>((cursor.pixelOffset - kHeaderBytes) / 4);
  cursor.paletteOffset = trueColour ? 0 : kHeaderBytes;
  return 1;
}

// Only the region's x and y count, not its extent. White is 0xFFFFFF, so no colour can be mistaken
// for kNoPixel.
std::int32_t GetRegionPixel(const ImageRegion& region) {
  const ImageLock lock(region.image);
  if (!lock.Locked()) return kNoPixel;
  return GetImagePixel(lock.Cursor(), region.x, region.y);
}

}  // namespace kavora
