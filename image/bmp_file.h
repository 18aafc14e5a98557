// BMP files with the 40-byte info header. 24- and 16-bit files are taken
// over byte for byte; 8- and 4-bit files are widened to 24 bits through
// their palette; everything else is refused silently.
#pragma once

#include <cstdint>

#include "image/image_block.h"
#include "platform/kernel/files.h"

namespace kavora {

// Kind reported for a file with the signature "BX".
inline constexpr std::uint16_t kBxKind = 0x5842;

// A new block holding the image of the file, or 0. kind receives the kind
// found by the header check (0 when the file cannot be opened or its header
// was refused).
ImageBlock ReadBmpFile(const char* name, std::uint16_t& kind);
// Writes the block as the file name and releases the block in every case;
// 1 when every byte was written. The file is replaced whole (a temporary
// file renamed over it): after a failure the old file is as it was and
// errno says why.
int WriteBmpFile(const char* name, ImageBlock image);
// Writes the block to a file already open for writing (standard output, a
// device, a FIFO) and releases the block in every case; 1 when every byte
// was written.
int WriteBmpToFile(win::HFILE file, ImageBlock image);

}  // namespace kavora
