// BMP files. A 24- or 16-bit file with the 40-byte info header and no
// compression is taken over byte for byte; one with a 108- or 124-byte
// header (or 16-bit 5-5-5 bit fields) keeps its depth in a block of the
// plain form. 8- and 4-bit files, plain or run-length encoded, are widened
// to 24 bits through their palette, and 32-bit files (plain or with bit
// fields) to 24 bits through their masks. Everything else is refused, with
// the reason in a BmpRefusal.
#pragma once

#include <cstdint>

#include "image/bmp_refusal.h"
#include "image/image_block.h"
#include "platform/kernel/files.h"

namespace kavora {

// Kind reported for a file with the signature "BX".
inline constexpr std::uint16_t kBxKind = 0x5842;

// A new block holding the image of the file, or 0 with the reason in
// refusal. kind receives the kind found by the header check (0 when the
// file cannot be opened or its header was refused). The memory guard shows
// its message when memory runs out; nothing else is shown.
ImageBlock ReadBmpFile(const char* name, std::uint16_t& kind, BmpRefusal& refusal);
// The same for callers that do not say why.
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
