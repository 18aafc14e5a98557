// A digest of an image block's bytes (its headers and pixels) taken in
// fixed 64 KB chunks, one value per chunk. The chunks spread over the
// worker threads and the values do not depend on how many there are; a
// comparison of a block with a digest stops at the first chunk that
// differs, so a changed picture costs only the chunks before its change.
#pragma once

#include <cstdint>
#include <vector>

#include "image/image_block.h"

namespace kavora {

using ImageDigest = std::vector<std::uint64_t>;

// The digest of the image's bytes; empty for no image or a block that
// cannot be locked.
ImageDigest DigestImage(ImageBlock image);
// Whether the image's bytes have that digest (no image has the empty one).
bool ImageMatchesDigest(ImageBlock image, const ImageDigest& digest);

}  // namespace kavora
