/*
 * Both kernels' weights sum to zero, so a flat area filters to the offset 128.
 */
#include "ops/composite/relief_matrices.h"

namespace kavora {

FilterMatrix ReliefSharpMatrix() { return MakeFilter3({-8, -2, -1, -2, 0, 2, 1, 2, 8}, 1, 128); }

FilterMatrix ReliefStrongMatrix() {
  return MakeFilter5({-3, 0, 0, 0, 0, 0, -5, -1, -1, 0, 0, -1, 0, 1, 0, 0, 1, 1, 5, 0, 0, 0, 0, 0, 3}, 1, 128);
}

}  // namespace kavora
