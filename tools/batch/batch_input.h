// The pictures kavora-batch reads, BMP or PNG by their content, from a file
// or (named "-") from standard input. Standard input is read whole first,
// up to kMaxStandardInputBytes: more than the largest picture the tool takes
// needs as a BMP file (8192 x 2560 at 24 bits, 62 914 614 bytes) or as a
// PNG file of any sensible compression.
#pragma once

#include <cstddef>
#include <string>

#include "image/image_block.h"

namespace kavora::batch {

inline constexpr std::size_t kMaxStandardInputBytes = 64u << 20;

// The picture; 0 after a one-line report that says why: the system's reason
// for a file that cannot be opened, a file that is not a regular file, or
// the rule that refused the picture (the BMP reader's, or libpng's).
ImageBlock ReadPicture(const std::string& path);

}  // namespace kavora::batch
