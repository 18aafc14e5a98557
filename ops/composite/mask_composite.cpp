/*
 * Turns the mask into a relief around grey 128 in place, so the caller's mask image is changed,
 * then adds it to the destination.
 */
#include "ops/composite/mask_composite.h"

#include "ops/composite/composite_region.h"
#include "ops/composite/relief_matrices.h"
#include "ops/apply_filter.h"
#include "ops/point_operations.h"

namespace kavora {

int MaskComposite(const ImageRegion& destination, const ImageRegion& mask, MaskRelief relief) {
  if (relief == MaskRelief::kSharp) {
    FilterMatrix sharp = ReliefSharpMatrix();
    ApplyFilter(mask, sharp);
  } else {
    ApplyFixedFilter(mask, kEmbossFilter);
  }
  GrayRegion(mask);
  // Pixels left at exactly 128 carry no relief and are skipped.
  return ReliefAddRegion(destination, mask, MakeColour(128, 128, 128));
}

}  // namespace kavora
