// The filter operation: a FilterMatrix applied to the pixels of a region.
#pragma once

#include "image/image_block.h"
#include "ops/filter_matrix.h"

namespace kavora {

// Filters the pixels of the region inside its image. 0 (nothing changed)
// for divisor 0, an all-zero matrix or when the duplicate image cannot be
// made; else 1.
int ApplyFilter(const ImageRegion& region, FilterMatrix& f);
// ApplyFilter with a copy of fixed record number; 0 for an unknown number.
int ApplyFixedFilter(const ImageRegion& region, int number);

}  // namespace kavora
