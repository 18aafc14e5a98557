/*
 * Saves rows into scratch before a filter overwrites them and finds them again. Row chooses
 * between the ring, the neighbour slots and the image itself by where y lies and how far Keep has
 * come.
 */
#include "ops/original_rows.h"

#include <algorithm>
#include <cstring>

namespace kavora {

// The cursor is held by reference and must outlive this object. lowestKept_ starts at last, so no
// row counts as kept yet.
OriginalRows::OriginalRows(const PixelCursor& image, std::uint8_t* scratch, int radius, int first, int last,
                           int writtenFirst, int writtenLast)
    : image_(image),
      scratch_(scratch),
      radius_(radius),
      first_(first),
      last_(last),
      writtenFirst_(writtenFirst),
      writtenLast_(writtenLast),
      lowestKept_(last) {}

OriginalRows OriginalRows::WholeCopy(const PixelCursor& image, std::uint8_t* scratch) {
  OriginalRows rows(image, scratch, 0, 0, image.height, 0, image.height);
  std::memcpy(scratch, image.pixels, static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(image.height));
  rows.whole_ = true;
  return rows;
}

// Slots 0..radius form the ring of kept rows; radius + 1 .. 2 radius hold
// the rows just above the chunk, 2 radius + 1 .. 3 radius those below.
void OriginalRows::TakeNeighbours() {
  if (whole_) return;
  // Rows outside the written range never change and need no copy. With radius 2 and chunk [10,
  // 20), rows 8 and 9 take slots 3 and 4, rows 20 and 21 slots 5 and 6.
  for (int y = std::max(writtenFirst_, first_ - radius_); y < first_; ++y)
    std::memcpy(Slot(radius_ + 1 + y - (first_ - radius_)), ImageRow(image_, y), image_.stride);
  for (int y = last_; y < std::min(writtenLast_, last_ + radius_); ++y)
    std::memcpy(Slot(2 * radius_ + 1 + y - last_), ImageRow(image_, y), image_.stride);
}

void OriginalRows::Keep(int y) {
  if (whole_) return;
  // Row y replaces row y + radius + 1, which lies beyond the reach of row y and of the rows still
  // to come.
  std::memcpy(Slot(y % (radius_ + 1)), ImageRow(image_, y), image_.stride);
  lowestKept_ = y;
}

const std::uint8_t* OriginalRows::Row(int y) const {
  // The whole copy is in memory order, bottom row first: at height 4, row 3 is slot 0.
  if (whole_) return Slot(image_.height - 1 - y);
  if (y >= first_ && y < last_) return y >= lowestKept_ ? Slot(y % (radius_ + 1)) : ImageRow(image_, y);
  if (y >= writtenFirst_ && y < first_) return Slot(radius_ + 1 + y - (first_ - radius_));
  if (y >= last_ && y < writtenLast_) return Slot(2 * radius_ + 1 + y - last_);
  return ImageRow(image_, y);
}

}  // namespace kavora
