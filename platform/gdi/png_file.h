// Screenshots: surfaces written and read as 24-bit RGB PNG files; icons
// (pixels 0xAARRGGBB) written with their alpha as RGBA.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace win {

enum class PngAlpha {
  Drop,  // RGB: the top byte of each pixel is ignored
  Keep,  // RGBA: the top byte is the pixel's alpha
};

bool WritePng(const Surface& surface, const std::string& path, PngAlpha alpha = PngAlpha::Drop);
// Reads an 8-bit RGB or RGBA PNG into surface; with PngAlpha::Keep the
// top byte of each pixel is its alpha (0xFF for an RGB file).
bool ReadPng(const std::string& path, Surface& surface, PngAlpha alpha = PngAlpha::Drop);

}  // namespace win
