// Screenshots: surfaces written and read as 24-bit RGB PNG files.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace win {

bool WritePng(const Surface& surface, const std::string& path);
// Reads an 8-bit RGB or RGBA PNG (alpha dropped) into surface.
bool ReadPng(const std::string& path, Surface& surface);

}  // namespace win
