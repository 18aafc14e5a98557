// The filter commands: the seven fixed filters (171-177) and the custom
// filter panel (178), and the command entry that runs a filter record.
#pragma once

#include "ops/filter_matrix.h"
#include "platform/types.h"

namespace kavora {

// Runs the record on the selection or the whole image, in the command
// sequence (repaint first, notice last); 0 without a current image.
int RunFilterCommand(FilterMatrix& f);

// Command 170 + kind: 1-7 the fixed filter, 8 the custom filter panel.
int FilterEntry(win::HWND display, int kind);

}  // namespace kavora
