// The filter command: a filter record run on the selection or the whole
// image (the seven fixed filters and the custom filter panel's matrix).
#pragma once

#include "ops/filter_matrix.h"

namespace kavora {

// Runs the record on the selection or the whole image, in the command
// sequence (repaint first, notice last); 0 without a current image.
int RunFilterCommand(FilterMatrix& f);

}  // namespace kavora
