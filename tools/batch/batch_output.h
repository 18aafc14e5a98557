// Writes the result image to OUT, so that a failed run never leaves OUT cut:
//   -                      standard output
//   a device or FIFO       written directly (it cannot be replaced)
//   a symbolic link        the file it points to, replaced as below
//   a regular file         replaced whole: a temporary file beside it is
//                          renamed over it once complete
//   a file with hard links refused: replacing it would part it from its
//                          other names, writing it in place could cut it
// The name's extension chooses the format: ".png" a PNG file, ".bmp" or no
// extension (standard output, most devices) a BMP file; any other is
// refused, never written as a BMP under a wrong name.
#pragma once

#include <string>

#include "image/image_block.h"

namespace kavora::batch {

// Consumes image (as WriteBmpFile does). Returns true when OUT now holds
// the complete image; on failure reports the problem on standard error.
bool WriteOutput(const std::string& out, ImageBlock image);

}  // namespace kavora::batch
