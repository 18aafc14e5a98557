// The original pixels of the rows a convolution still needs while it
// overwrites its image in place. The region's rows are cut into chunks,
// each walked bottom row first (memory order); a chunk keeps a copy of each
// row just before overwriting it, for the rows above that still read it,
// and copies of the few rows just outside it that other chunks overwrite,
// taken before any chunk starts. Every read then sees the image as it was
// before the filter, as a full duplicate would give, with a few rows of
// scratch instead of a second image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/image_block.h"

namespace kavora {

class OriginalRows {
 public:
  // Scratch rows (of the image's stride) one chunk needs for a radius.
  static int ScratchRows(int radius) { return 3 * radius + 1; }

  // The chunk [first, last) of the rows [writtenFirst, writtenLast) that
  // the walk overwrites; scratch holds ScratchRows(radius) rows.
  OriginalRows(const PixelCursor& image, std::uint8_t* scratch, int radius, int first, int last, int writtenFirst,
               int writtenLast);

  // For images lower than ScratchRows(radius): scratch takes a copy of
  // every row (stride * height bytes) and all reads go to it.
  static OriginalRows WholeCopy(const PixelCursor& image, std::uint8_t* scratch);

  // Copies the rows within the radius outside the chunk that other chunks
  // overwrite. Every chunk does this before any chunk writes.
  void TakeNeighbours();
  // Keeps row y before the walk overwrites it; rows go from last - 1 down.
  // Row y must lie in the chunk.
  void Keep(int y);
  // Row y (inside the image) as it was before the walk.
  const std::uint8_t* Row(int y) const;

 private:
  std::uint8_t* Slot(int index) const { return scratch_ + static_cast<std::ptrdiff_t>(index) * image_.stride; }

  const PixelCursor& image_;
  std::uint8_t* scratch_;
  int radius_;
  int first_;
  int last_;
  int writtenFirst_;
  int writtenLast_;
  int lowestKept_;      // rows [lowestKept_, last_) are overwritten or about to be
  bool whole_ = false;  // scratch holds every row
};

}  // namespace kavora
