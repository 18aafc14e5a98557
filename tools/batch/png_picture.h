// PNG pictures for kavora-batch, through libpng. Reading takes every kind
// of PNG: 8-bit RGB as it is; grey, palette and fewer bits widened to 8-bit
// RGB; 16 bits per channel reduced to 8 (the high byte); interlaced files;
// an alpha channel (also a palette's or grey's transparency) composited
// over black, each channel c becoming (c * alpha + 127) / 255. Writing
// gives an 8-bit RGB file without interlacing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image/image_block.h"

namespace kavora::batch {

// Bytes of the PNG signature.
inline constexpr std::size_t kPngSignatureBytes = 8;

// Whether the first count bytes are the PNG signature.
bool IsPngSignature(const std::uint8_t* bytes, std::size_t count);

// The picture of a PNG file read from its start; 0 with the reason in
// reason (a damaged file, a size beyond 8192 x 2560, no memory).
ImageBlock ReadPngPicture(std::FILE* file, std::string& reason);

// The 24-bit image as the bytes of a PNG file; false with the reason in
// reason (another depth is refused).
bool EncodePngPicture(ImageBlock image, std::vector<std::uint8_t>& bytes, std::string& reason);

}  // namespace kavora::batch
