// ImageBlock: one image as a complete BMP file image (14-byte file header,
// 40-byte info header, bottom-up rows padded to 4 bytes, 24-bit pixels
// stored blue, green, red) in one global memory block named by a 16-bit
// handle; 0 means no image. Pixel access goes through a PixelCursor filled
// while the block is locked.
#pragma once

#include <cstdint>

#include "platform/kernel/types.h"

namespace kavora {

using ImageBlock = win::HGLOBAL;

// Limits of every image.
inline constexpr int kMaxImageWidth = 8192;
inline constexpr int kMaxImageHeight = 2560;

// Byte offsets of the header fields.
inline constexpr int kSignatureField = 0;
inline constexpr int kFileSizeField = 2;
inline constexpr int kPixelOffsetField = 10;
inline constexpr int kInfoSizeField = 14;
inline constexpr int kWidthField = 18;
inline constexpr int kHeightField = 22;
inline constexpr int kPlanesField = 26;
inline constexpr int kBitsPerPixelField = 28;
inline constexpr int kImageSizeField = 34;
inline constexpr int kHeaderBytes = 54;
inline constexpr int kInfoHeaderBytes = 40;

// Colour value: red in bits 0-7, green 8-15, blue 16-23; -1 is no pixel.
inline constexpr std::int32_t kNoPixel = -1;

constexpr std::int32_t MakeColour(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr int ColourRed(std::int32_t colour) { return colour & 0xFF; }
constexpr int ColourGreen(std::int32_t colour) { return (colour >> 8) & 0xFF; }
constexpr int ColourBlue(std::int32_t colour) { return (colour >> 16) & 0xFF; }

// Bytes of one stored row: ((bitsPerPixel * width + 31) / 32) * 4.
constexpr std::uint32_t RowStride(std::uint32_t bitsPerPixel, std::uint32_t width) {
  return ((bitsPerPixel * width + 31) / 32) * 4;
}

// Filled by LockImage; valid until the block is unlocked with GmemUnlock.
struct PixelCursor {
  ImageBlock image = 0;
  std::uint8_t* block = nullptr;    // first byte of the locked block
  std::uint8_t* pixels = nullptr;   // block + pixel-data offset
  std::uint32_t fileSize = 0;       // copy of the file size field
  std::int32_t pixelEnd = 0;        // pixel-data offset + height * stride
  std::uint16_t pixelOffset = 0;    // low 16 bits of the pixel-data offset
  std::int16_t width = 0;           // low 16 bits of the width field
  std::int16_t height = 0;          // low 16 bits of the height field
  std::uint16_t stride = 0;         // row length in bytes
  std::uint16_t bitsPerPixel = 0;   // the bits-per-pixel field
  std::int16_t paletteCount = 0;    // 0 at 24 bits, else (pixelOffset - 54) / 4
  std::uint16_t paletteOffset = 0;  // 0 at 24 bits, else 54
};

// The argument of every region operation; it may reach beyond its image.
struct ImageRegion {
  ImageBlock image = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
};

// A new black 24-bit image, or 0 (a size beyond the limits or no memory).
ImageBlock CreateImage(std::int16_t width, std::int16_t height);
// A byte-for-byte copy, or 0.
ImageBlock DuplicateImage(ImageBlock image);
// Frees the image if there is one, then sets the handle to 0. No image, no
// call of the guard: only a real release writes its lines in the log.
void FreeImageIfAny(ImageBlock& image);
// Copies source over destination when both have the same non-zero size.
int CopyImagePixels(ImageBlock destination, ImageBlock source);
// The file size field, or 0 (handle 0, or a size beyond the limits).
std::uint32_t GetImageSize(ImageBlock image, std::int16_t& width, std::int16_t& height);
// Locks the block and fills the cursor; 0 when it cannot be locked.
int LockImage(ImageBlock image, PixelCursor& cursor);
// Pixel of the region's image at the region's (x, y), or -1.
std::int32_t GetRegionPixel(const ImageRegion& region);

// (30 R + 59 G + 11 B) / 100, at most 255.
inline std::uint16_t Luminance(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  std::uint32_t value = (30u * red + 59u * green + 11u * blue) / 100u;
  return static_cast<std::uint16_t>(value > 255 ? 255 : value);
}

// Start of the stored row that shows as row y from the top.
inline std::uint8_t* ImageRow(const PixelCursor& cursor, int y) {
  return cursor.pixels + (cursor.height - 1 - y) * cursor.stride;
}

inline bool InsideImage(const PixelCursor& cursor, int x, int y) {
  return x >= 0 && x < cursor.width && y >= 0 && y < cursor.height;
}

inline std::int32_t GetImagePixel(const PixelCursor& cursor, int x, int y) {
  if (!InsideImage(cursor, x, y) || cursor.bitsPerPixel != 24) return kNoPixel;
  const std::uint8_t* p = ImageRow(cursor, y) + 3 * x;
  return MakeColour(p[2], p[1], p[0]);
}

inline std::int16_t GetImageLuminance(const PixelCursor& cursor, int x, int y) {
  if (!InsideImage(cursor, x, y) || cursor.bitsPerPixel != 24) return -1;
  const std::uint8_t* p = ImageRow(cursor, y) + 3 * x;
  return static_cast<std::int16_t>(Luminance(p[2], p[1], p[0]));
}

inline int PutImagePixel(const PixelCursor& cursor, int x, int y, std::int32_t colour) {
  if (!InsideImage(cursor, x, y)) return 0;
  if (cursor.bitsPerPixel != 24) return 1;
  std::uint8_t* p = ImageRow(cursor, y) + 3 * x;
  p[0] = static_cast<std::uint8_t>(ColourBlue(colour));
  p[1] = static_cast<std::uint8_t>(ColourGreen(colour));
  p[2] = static_cast<std::uint8_t>(ColourRed(colour));
  return 1;
}

}  // namespace kavora
