// The run-length encodings of 8- and 4-bit BMP files (compression RLE8 and
// RLE4), decoded through the palette into a 24-bit image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/image_block.h"

namespace kavora {

// The colours a palette image's indices stand for.
struct BmpPalette {
  const std::uint8_t* entries = nullptr;  // blue, green, red, reserved per entry
  int count = 0;
};

// Decodes the stream (bitsPerPixel 8 or 4) into the locked 24-bit image of
// the same size, bottom row first. Every pixel the stream does not draw
// (skipped by a delta, or left by an end of line or of the picture) takes
// palette entry 0; an index past the palette is black. False when a run or
// a delta goes past the end of a row or of the picture, or the stream ends
// before the picture is complete without its end-of-picture code.
bool DecodeBmpRle(const std::uint8_t* stream, std::size_t size, int bitsPerPixel, const BmpPalette& palette,
                  const PixelCursor& to);

}  // namespace kavora
