// Resizing a whole image into another: bilinear resampling about the
// centre, and the two reductions that combine every source pixel into its
// destination pixel (AND, and fading OR).
#pragma once

#include "image/image_block.h"

namespace kavora {

// Resamples the whole source onto the destination, every destination pixel
// from the source's four pixels about its position, reads past an edge
// taking the edge pixel (see AxisSamples); 1. A scale to the same size is
// a copy.
int ScaleImage(ImageBlock destination, ImageBlock source);
// Reduce B: white start, then each destination pixel ANDed with the source
// pixels that map to it. Images of the same size are copied. 1.
int ReduceAnd(ImageBlock destination, ImageBlock source);
// Reduce C: white start, then per source pixel d = (d * 8 / 10) OR s. 1.
int ReduceFadeOr(ImageBlock destination, ImageBlock source);

}  // namespace kavora
