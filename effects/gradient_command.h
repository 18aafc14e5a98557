// Commands 310, 320 and 330: the selection replaced by colour ramp 1, 2 or 3.
#pragma once

namespace kavora {

// Ramp g (1..3) over the active selection in the command frame, without
// the panel notice. 0 (and nothing happens) without a current image or an
// active selection.
int GradientCommand(int g);

}  // namespace kavora
