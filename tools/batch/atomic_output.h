// Writes the result image so that OUT is either the complete new file or
// left as it was: the image goes to a temporary name beside OUT, which is
// then renamed over it.
#pragma once

#include <string>

#include "image/image_block.h"

namespace kavora::batch {

// Consumes image (as WriteBmpFile does). Returns true when OUT now holds
// the complete file; on failure removes the temporary file and reports the
// problem on standard error.
bool WriteOutputAtomically(const std::string& out, ImageBlock image);

}  // namespace kavora::batch
