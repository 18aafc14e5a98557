// BMP files for the tests of kavora-batch, read and written through the
// editor's own BMP code: a picture written as a file, and the picture, its
// pixels and its size read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/bmp_file.h"
#include "tests/common/test_images.h"

namespace kavora::testing {

// Writes a copy of image as the BMP file; whether every byte was written.
inline bool WriteBmpCopy(const std::string& file, ImageBlock image) {
  return WriteBmpFile(file.c_str(), DuplicateImage(image)) == 1;
}

// The picture of a BMP file, or 0 when it does not read; the caller frees it.
inline ImageBlock ReadBmp(const std::string& file) {
  std::uint16_t kind = 0;
  return ReadBmpFile(file.c_str(), kind);
}

// The pixels of a BMP file (PixelsOf order) and its size; empty, and the
// size untouched, when it does not read.
inline std::vector<std::int32_t> BmpFilePixels(const std::string& file, std::int16_t& width, std::int16_t& height) {
  OwnedImage image(ReadBmp(file));
  if (image.get() == 0) return {};
  GetImageSize(image.get(), width, height);
  return PixelsOf(image.get());
}

inline std::vector<std::int32_t> BmpFilePixels(const std::string& file) {
  std::int16_t width = 0;
  std::int16_t height = 0;
  return BmpFilePixels(file, width, height);
}

}  // namespace kavora::testing
