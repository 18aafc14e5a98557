// Point operations without parameters: invert, the mirrors and gray. Every
// operation changes only the pixels of its rectangle that lie inside the
// image and returns 1, or 0 when it did nothing.
#pragma once

#include "image/image_block.h"

namespace kavora {

// Every channel v becomes 255 - v.
int InvertRegion(const ImageRegion& region);
// Every pixel becomes (Y, Y, Y) with Y its integer luminance.
int GrayRegion(const ImageRegion& region);
// Rows y and height - 1 - y of the whole image exchange places.
int MirrorXImage(ImageBlock image);
// The region's rows exchange places top to bottom about the middle of the
// region; a pair is exchanged only when both pixels are inside the image.
// 0 for a region lower than 2 rows.
int MirrorXRegion(const ImageRegion& region);
// Columns x and width - 1 - x of the whole image exchange places.
int MirrorYImage(ImageBlock image);
// The region's columns exchange places left to right, pairs as above. 0 for
// a region narrower than 2 columns.
int MirrorYRegion(const ImageRegion& region);

}  // namespace kavora
