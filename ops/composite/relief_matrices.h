// The relief kernels of the mask composite and of the strong text relief.
#pragma once

#include "ops/filter_matrix.h"

namespace kavora {

// 3 x 3: -8 -2 -1 / -2 0 2 / 1 2 8, divisor 1, offset 128.
FilterMatrix ReliefSharpMatrix();

// 5 x 5: -3 0 0 0 0 / 0 -5 -1 -1 0 / 0 -1 0 1 0 / 0 1 1 5 0 / 0 0 0 0 3,
// divisor 1, offset 128.
FilterMatrix ReliefStrongMatrix();

}  // namespace kavora
